/*
 * Runs a recall exercise in which captioned faces are shown, turned over and gathered, and one of
 * them is then asked about against a column of candidate captions. Each trial is drawn whole as a
 * Trial before anything is built, and the sprites, boxes, labels and spoken question are then made
 * from it. Control passes through keyed timers: presentation, gathering, question voice, answer
 * window, feedback, next trial. Menu visibility and enabling together say whether an answer
 * counts, so touches, keys and the simulated player consult the same state. Presentation,
 * gathering and voice time are taken out of the effective time, which leaves the answering time.
 */
#include "exercises/memory/Memory19Test.h"

#include <algorithm>
#include <cstdio>

#include "engine/Director.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Log.h"
#include "engine/actions/Actions.h"
#include "engine/render/SpriteFrameCache.h"
#include "exercises/memory/BottomRightFocus.h"
#include "framework/KeyFocus.h"
#include "framework/UiConstants.h"
#include "host/StaticMethods.h"

namespace exercises {

using namespace engine;
using framework::KeyFocus;
using framework::Scale9Fake;
using host::StaticMethods;
namespace ui = framework::ui;

namespace {

constexpr float kSelfPresentationFactor = 100;
// Used when the user ends the presentation himself: a window of 15 s becomes 750 s.
constexpr float kSelfWindowFactor = 50;
constexpr float kGatherSeconds = 1.5f;  // the faces turn and gather meanwhile
// Delay and move must add up to kGatherSeconds (0.45 + 1.05 = 1.5), so that the faces have met by
// the time the question starts. Change the three together.
constexpr float kGatherDelay = 0.45f;
constexpr float kGatherMove = 1.05f;
constexpr float kFeedbackSeconds = 1;
constexpr float kTintSeconds = 0.5f;
constexpr float kPollSeconds = 0.5f;
constexpr float kFocusSeconds = 0.1f;
constexpr float kColumnBottom = 100;
// Taken off a cell's width and height to get its box, which leaves 10 on each side for the focus
// frame to show.
constexpr float kCellInset = 20;
constexpr float kCaptionUp = 52.5f;
constexpr float kCaptionLeft = 3;
constexpr float kCaptionFontSize = 60;
constexpr float kCaptionHeight = 65;
// The photos leave this much transparent at each side: a caption fitted to
// the whole frame ran into its neighbour's where the faces overlap.
constexpr float kPhotoSideMargin = 20;
constexpr float kCandidateFontSize = 95;
constexpr int kFaceAreaZ = 1;
// The frame lies under the boxes (kMenuZ) and the texts over them (kLabelZ). A frame above kMenuZ
// would cover the box it marks.
constexpr int kFocusZ = 4;
constexpr int kMenuZ = 5;
constexpr int kLabelZ = 6;

// Each waiting step has its own key, so it can be cancelled alone. onNextIteration cancels all of
// these but kVarAudioKey, which cancels itself before the first trial.
constexpr const char* kPresentationKey = "presentation";
constexpr const char* kQuestionKey = "question";
constexpr const char* kAudio2Key = "waitAudio2";
constexpr const char* kVarAudioKey = "waitVarAudioInstructions";
constexpr const char* kWindowKey = "answerWindow";
constexpr const char* kNextKey = "nextIteration";

// Indexes the table by the enum's number, so the order of kFaceQuestionKeys must follow the values
// of FaceQuestion.
const FaceQuestionKeys& keysOf(FaceQuestion k) { return kFaceQuestionKeys[static_cast<int>(k)]; }

// Number and unit are joined with nothing between them, so any space has to come from the unit's
// own string.
std::string ageText(int age, const std::string& unitKey)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d", age);
    return text + StaticMethods::getString(unitKey);
}

bool has(const std::vector<std::string>& texts, const std::string& t)
{
    return std::find(texts.begin(), texts.end(), t) != texts.end();
}

// The ages an age question may offer besides the target's own.
std::vector<int> otherAges(int age)
{
    std::vector<int> ages;
    // Age 30 gives 25 to 34 without 30, nine ages. Near the bottom the range is cut at 1: age 3
    // gives 1, 2, 4, 5, 6 and 7, and age 1 gives just 2 to 5.
    for (int a = std::max(1, age - 5); a <= age + 4; ++a)
        if (a != age) ages.push_back(a);
    return ages;
}

// One uniform draw among the indices `ok` accepts, or −1 when none does: a
// draw among the eligible only, so a thin table can never keep it looping.
template <class Ok>
int drawAmong(int count, Ok ok)
{
    std::vector<int> eligible;
    for (int i = 0; i < count; ++i)
        if (ok(i)) eligible.push_back(i);
    if (eligible.empty()) return -1;
    return eligible[static_cast<size_t>(framework::GenericTest::randomIndex(static_cast<int>(eligible.size())))];
}

// The texts in a random order: each place takes one of those left.
std::vector<std::string> shuffled(std::vector<std::string> texts)
{
    // Works on its own copy of the list, taking texts out until none is left, so the result holds
    // the same texts and an empty list gives an empty one.
    std::vector<std::string> out;
    while (!texts.empty()) {
        const int k = framework::GenericTest::randomIndex(static_cast<int>(texts.size()));
        out.push_back(texts[static_cast<size_t>(k)]);
        texts.erase(texts.begin() + k);
    }
    return out;
}

// Draws the faces first and the candidates after them, and gives nothing as soon as a draw finds
// no eligible record. The target must lie in 0 .. level.faces − 1, which drawTrial checks
// beforehand.
std::optional<Memory19Test::Trial> drawOfKind(const std::vector<FacesData::Face>& table, const FaceRecallLevel& level,
                                              FaceQuestion kind, int target)
{
    const int count = static_cast<int>(table.size());
    Memory19Test::Trial trial;
    trial.kind = kind;
    trial.target = target;
    // An age caption needs an age; an empty caption would show nothing.
    auto usable = [&](int r) {
        if (kind == FaceQuestion::Age && table[static_cast<size_t>(r)].age < 1) return false;
        return !Memory19Test::captionOf(table[static_cast<size_t>(r)], kind).empty();
    };
    // Table indexes in drawing order, parallel to trial.photos and trial.captions, so the target's
    // place leads back to its full record.
    std::vector<int> shown;
    for (int i = 0; i < level.faces; ++i) {
        // Rejecting photos already drawn also keeps the same record from coming twice. Rejecting
        // equal captions matters for the answer: two faces with the same caption could not be told
        // apart by it.
        const int r = drawAmong(count, [&](int c) {
            const auto& face = table[static_cast<size_t>(c)];
            return usable(c) && !has(trial.photos, face.photo) && !has(trial.captions, Memory19Test::captionOf(face, kind));
        });
        if (r < 0) return std::nullopt;
        shown.push_back(r);
        trial.photos.push_back(table[static_cast<size_t>(r)].photo);
        trial.captions.push_back(Memory19Test::captionOf(table[static_cast<size_t>(r)], kind));
    }
    const FacesData::Face& aim = table[static_cast<size_t>(shown[static_cast<size_t>(target)])];
    trial.correct = trial.captions[static_cast<size_t>(target)];

    std::vector<std::string> texts;
    if (kind == FaceQuestion::Age) {
        // The other captions of the faces are not offered: the candidates
        // are ages around the target's, all in its unit.
        std::vector<int> ages = otherAges(aim.age);
        // One place belongs to the right age. With 6 candidates, 5 others are needed, and a target
        // aged 1 has 4, so the draw fails and drawTrial turns to the name.
        if (static_cast<int>(ages.size()) < level.candidates - 1) return std::nullopt;
        texts.push_back(trial.correct);
        for (int j = 1; j < level.candidates; ++j) {
            const int k = framework::GenericTest::randomIndex(static_cast<int>(ages.size()));
            texts.push_back(ageText(ages[static_cast<size_t>(k)], aim.ageUnit));
            // Taking the used age out keeps the candidates distinct, as they all share one unit.
            ages.erase(ages.begin() + k);
        }
    } else {
        // For names and jobs the captions of all the faces shown are offered, so having seen a
        // text is not enough to pick it. Records from the table fill the rest: 4 faces and 5
        // candidates need one more.
        texts = trial.captions;
        for (int j = level.faces; j < level.candidates; ++j) {
            const int r = drawAmong(count, [&](int c) {
                // Compares with the texts gathered so far, not with photos, since two different
                // people may share a job or a name and a repeated text would give two right boxes.
                return usable(c) && !has(texts, Memory19Test::captionOf(table[static_cast<size_t>(c)], kind));
            });
            if (r < 0) return std::nullopt;
            texts.push_back(Memory19Test::captionOf(table[static_cast<size_t>(r)], kind));
        }
    }
    // Until here the right text sits at a known place: first for ages, at the target's index
    // otherwise.
    trial.candidates = shuffled(std::move(texts));
    return trial;
}

} // namespace

// Levels outside the table take the nearest row: 0 reads the first and 12 the tenth.
const FaceRecallLevel& Memory19Test::levelRow(int level) { return kFaceRecallLevels[std::clamp(level, 1, 10) - 1]; }

// Also used to compare records while drawing, so uniqueness is judged on the text the user reads
// and not on the keys in the table.
std::string Memory19Test::captionOf(const FacesData::Face& face, FaceQuestion kind)
{
    switch (kind) {
    case FaceQuestion::Profession: return StaticMethods::getString(face.profession);
    case FaceQuestion::Age: return ageText(face.age, face.ageUnit);
    case FaceQuestion::Name: break;
    }
    return StaticMethods::getString(face.name);
}

std::optional<Memory19Test::Trial> Memory19Test::drawTrial(const std::vector<FacesData::Face>& table,
                                                           const FaceRecallLevel& level, FaceQuestion kind, int target)
{
    // The target is used as an index by drawOfKind, so a bad one has to stop here.
    if (table.empty() || target < 0 || target >= level.faces) return std::nullopt;
    if (kind != FaceQuestion::Name)
        if (auto trial = drawOfKind(table, level, kind, target)) return trial;
    // The fallback keeps the target's place but draws new faces, and the trial's kind then says
    // Name. Later steps must therefore read trial_.kind and not the kind that was asked for.
    return drawOfKind(table, level, FaceQuestion::Name, target);
}

// ------------------------------------------------------------------ set-up

bool Memory19Test::init()
{
    initUICommons();
    const float W = visibleSize.width, H = visibleSize.height;
    const float T = titleBackground->getContentSize().height;
    Director* d = Director::current();
    auto& frames = d->service<SpriteFrameCache>();
    // The photo frames have to be in the cache before loadTestData, which drops each record whose
    // picture it cannot find there.
    frames.addSpriteFramesWithFile("libraryAuxiliar.plist");
    frames.addSpriteFramesWithFile("libraryPhotos1.plist");
    frames.addSpriteFramesWithFile("libraryPhotos2.plist");
    setPauseText(StaticMethods::getString("Memory19_Description"));
    functionId = 2;
    testId = 49;
    table_.clear();
    // Must come before textoInicial, which picks its wording from level_. Until then level_ points
    // at the first row.
    loadConfig();
    textoInicial();
    loadTestData();

    auto keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [this](KeyCode k, Event* e) { onKeyPressed(k, e); };
    d->getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);

    // Behind the candidates' boxes, a cell large: its edge shows round the
    // focused one.
    focusFrame_ = Scale9Fake::create();
    focusFrame_->setColor(ui::kFocusBlue);
    focusFrame_->setVisible(false);
    focusFrame_->setPosition(W / 2, H / 2);
    addChild(focusFrame_, kFocusZ);

    menu_ = Menu::create();
    menu_->setPosition(0, 0);
    menu_->setVisible(false);
    menu_->setEnabled(false);
    addChild(menu_, kMenuZ);

    faceArea_ = Layer::create();
    faceArea_->setContentSize({W, H - T});
    faceArea_->setPosition(0, 0);
    addChild(faceArea_, kFaceAreaZ);

    // The candidates' column covers the watermark's corner.
    keepWatermarkClearOf(Rect(W / 2, kColumnBottom, W / 2, H - T - kColumnBottom));

    auto touches = EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    d->getEventDispatcher().addEventListenerWithSceneGraphPriority(touches, this);
    waitingForTouch_ = false;

    schedule([this](float dt) { timer(dt); }, kTimerKey);
    if (table_.empty()) {
        // No faces: the first trial finds nothing to show and ends it.
        scheduleOnce([this](float) { nextIteration(); }, 0, kNextKey);
        return true;
    }
    runAudio("Memory19_audio1");
    return true;
}

void Memory19Test::loadConfig()
{
    // The base goes first because testLevel is read right after it, and iterations and avaibleTime
    // are set here on top of whatever it left.
    GenericTest::loadConfig();
    level_ = &levelRow(testLevel);
    iterations = kFaceRecallTrials;
    avaibleTime = 0;
    presentation_ = level_->presentation;
    window_ = level_->window;
    // When the user ends the presentation himself its length is not known ahead, so the total
    // starts at 0 and finishPresentationPhase adds the measured times. Otherwise it is fixed now:
    // 15 s over 4 trials makes 60 s.
    if (getSelfAdministratedTime() == 1) {
        presentation_ *= kSelfPresentationFactor;
        window_ *= kSelfWindowFactor;
        presentationTotal_ = 0;
    } else {
        presentationTotal_ = presentation_ * static_cast<float>(iterations);
    }
}

void Memory19Test::loadTestData()
{
    auto& frames = Director::current()->service<SpriteFrameCache>();
    const FacesData data = FacesData::load(kFaceRecallRecords);
    for (const FacesData::Face& face : data.faces()) {
        // A record without its picture would show a blank card.
        if (!frames.getSpriteFrameByName(face.photo)) {
            Log::error("Error: %s: no photo %s", FacesData::kFile, face.photo.c_str());
            continue;
        }
        table_.push_back(face);
    }
}

void Memory19Test::textoInicial()
{
    // A text without its place for the second part is shown as it is.
    std::string text = StaticMethods::getString("Memory19_Instruction1");
    const auto at = text.find("$var");
    if (at != std::string::npos)
        text.replace(at, 4, StaticMethods::getString(level_->mixed ? "Memory19_Instruction1b" : "Memory19_Instruction1a"));
    pLabelInstructions->setString(text);
}

// ------------------------------------------------------------ introduction

void Memory19Test::waitAudioInstructions(float)
{
    // Polled until the first voice is over. The second part, which tells mixed levels from name
    // levels, then gets a poll of its own.
    if (isVoicePlaying()) return;
    unschedule(kVoicePollKey);
    playVoice(level_->mixed ? "Memory19_audio1b" : "Memory19_audio1a");
    schedule([this](float dt) { waitVarAudioInstructions(dt); }, kPollSeconds, kVarAudioKey);
}

void Memory19Test::waitVarAudioInstructions(float)
{
    if (isVoicePlaying()) return;
    // Has to stop before the first trial starts: onNextIteration does not cancel this key, and a
    // poll left running would start another trial every half second.
    unschedule(kVarAudioKey);
    nextIteration();
}

// ------------------------------------------------------------------ trials

void Memory19Test::onNextIteration()
{
    // Whatever ended the trial, nothing of it may act in the next one.
    for (const char* k : {kPresentationKey, kQuestionKey, kAudio2Key, kWindowKey, kNextKey}) unschedule(k);
    if (waitingForTouch_) {
        waitingForTouch_ = false;
        hideStartLabel();
    }
    // At the first call no trial has been played yet, so there is no time to add.
    if (currentIteration > 0) effectiveTime += playTime;
    ocultarObjetos();
    // The base call comes last because initElements may set currentIteration to the end when no
    // trial can be drawn, and the base has to see that.
    if (currentIteration < iterations) initElements();
    GenericTest::onNextIteration();
}

void Memory19Test::endForThinTable()
{
    Log::error("Error: %s: too few faces for a trial at level %d; the exercise ends", FacesData::kFile, testLevel);
    // Gives the counter the value it has when all trials are done, so the base call that follows
    // in onNextIteration takes the exercise as finished.
    currentIteration = iterations;
}

void Memory19Test::initElements()
{
    const float W = visibleSize.width, H = visibleSize.height;
    const float T = titleBackground->getContentSize().height;
    // The previous trial's question replaced this text in eleccion, so it is put back for the new
    // presentation.
    textoInicial();
    focusFrame_->setVisible(false);
    hideContinueFocus(nullptr);
    focus_ = -1;

    const int target = level_->faces > 1 ? randomDraw() % level_->faces : 0;
    // The remainder 0, 1 or 2 is cast straight to the enum, which relies on its values being those
    // three.
    const FaceQuestion kind = level_->mixed ? static_cast<FaceQuestion>(randomDraw() % 3) : FaceQuestion::Name;
    auto trial = drawTrial(table_, *level_, kind, target);
    if (!trial) {
        endForThinTable();
        return;
    }
    trial_ = std::move(*trial);

    const int n = static_cast<int>(trial_.photos.size());
    for (int j = 0; j < n; ++j) {
        auto face = TouchableFace::create(trial_.photos[static_cast<size_t>(j)], level_->faceScale);
        const Size s = face->getContentSize();
        auto caption = Label::createWithTTF(trial_.captions[static_cast<size_t>(j)], ui::kFontRegular, kCaptionFontSize);
        caption->setColor(Color3B::black());
        caption->setTag(TouchableFace::kCaptionTag);
        // Placed from the middle of the face: half its height down and 52.5 up again, which is
        // just above the lower edge.
        caption->setPosition(-kCaptionLeft, kCaptionUp - s.height / 2);
        fitLabelIntoRect(caption.get(), {s.width - 2 * kPhotoSideMargin - kCellInset, kCaptionHeight});
        face->addChild(caption, 1);
        if (j == 0) firstFace_ = s;
        // Spreads the row evenly about the middle of the screen: the factors are −2, 0, 2 for
        // three faces and −3, −1, 1, 3 for four. The first face's width serves for all, so photos
        // of different sizes keep equal steps. A negative offset widens the row.
        const float x = W / 2 + (firstFace_.width - level_->spacingOffset) * static_cast<float>(2 * j + 1 - n);
        face->setPosition(x, (H - T) / 2);
        face->setIsCorrect(j == trial_.target);
        faceArea_->addChild(face);
        faces_.push_back(face);
    }

    const int m = static_cast<int>(trial_.candidates.size());
    // The column shares the height above kColumnBottom equally. If H − T were 1000, five
    // candidates would get cells 180 high and boxes 160 high, the first centred at 190. Index 0 is
    // the lowest, which the arrow keys rely on.
    const Size cell{W / 2, (H - T - kColumnBottom) / static_cast<float>(m)};
    const Size box{cell.width - kCellInset, cell.height - kCellInset};
    for (int j = 0; j < m; ++j) {
        const Vec2 at{W - cell.width / 2, kColumnBottom + cell.height * (static_cast<float>(j) + 0.5f)};
        const std::string& text = trial_.candidates[static_cast<size_t>(j)];
        auto label = Label::createWithTTF(text, ui::kFontRegular, kCandidateFontSize);
        label->setColor(ui::kWhite);
        label->setPosition(at);
        fitLabelIntoRect(label.get(), box);
        // The texts are not children of the menu, so hiding the menu does not hide them and
        // eleccion has to show them itself.
        label->setVisible(false);
        addChild(label, kLabelZ);
        labels_.push_back(label);

        auto face = Scale9Fake::create();
        face->setContentSize(box);
        face->setColor(kBoxColour);
        face->setTag(kBoxTag);
        auto item = MenuItemSprite::create(face, nullptr, [this](Node* s) { menuItemPressedCallback(s); });
        item->setContentSize(box);
        item->setPosition(at);
        // Matching by text marks exactly one box, because the draw keeps the candidates distinct
        // and always includes the right one.
        item->setTag(text == trial_.correct ? 1 : 0);
        menu_->addChild(item);
        items_.push_back(item);
    }
    focusFrame_->setContentSize(cell);
    menu_->setVisible(false);
    menu_->setEnabled(false);

    // No presentation timer is set here. The trial stays as it is until a touch or Enter reaches
    // finishPresentationPhase.
    if (getSelfAdministratedTime() == 1) {
        waitingForTouch_ = true;
        showStartLabel();
        return;
    }
    scheduleOnce(
        [this](float) {
            hideElements();
            startQuestion(kGatherSeconds);
        },
        presentation_, kPresentationKey);
}

void Memory19Test::startQuestion(float delay)
{
    // Voice and window start together after the delay. The boxes are then visible, but stay closed
    // to answers until waitAudio2 finds the voice finished.
    scheduleOnce(
        [this](float) {
            runAudio2();
            eleccion();
        },
        delay, kQuestionKey);
}

void Memory19Test::finishPresentationPhase()
{
    // Lets a presentation end once, so a second touch cannot turn the faces again or count the
    // time twice.
    if (!waitingForTouch_) return;
    // playTime at this moment is how long the user looked at the faces. generateResults takes the
    // sum out of the answering time.
    presentationTotal_ += playTime;
    waitingForTouch_ = false;
    hideStartLabel();
    hideElements();
    startQuestion(kGatherSeconds);
}

void Memory19Test::hideElements()
{
    const float W = visibleSize.width, H = visibleSize.height;
    const float T = titleBackground->getContentSize().height;
    for (auto& face : faces_) {
        face->flip(level_->faceScale);
        // W / 4 is the middle of the left half, as the candidates fill the right one. All faces
        // end on the same spot, so showFace has to hide those that are not the target.
        face->runAction(Sequence::create({DelayTime::create(kGatherDelay), MoveTo::create(kGatherMove, {W / 4, (H - T) / 2})}));
    }
    // Taken off now, before onNextIteration adds the trial's whole playTime, so effectiveTime may
    // be below zero for a while.
    effectiveTime -= kGatherSeconds;
}

void Memory19Test::showFace()
{
    for (auto& face : faces_) {
        if (face->getIsCorrect())
            face->flip(level_->faceScale);
        else
            face->setVisible(false);
    }
}

void Memory19Test::runAudio2()
{
    playVoice(keysOf(trial_.kind).voice);
    schedule([this](float dt) { waitAudio2(dt); }, kPollSeconds, kAudio2Key);
    showFace();
}

void Memory19Test::waitAudio2(float dt)
{
    // Counted before the check, so the poll that finds the voice over is included: a voice of 2.2
    // s, polled each half second, adds about 2.5 s. The sum runs over all trials.
    questionVoiceTime_ += dt;
    if (isVoicePlaying()) return;
    unschedule(kAudio2Key);
    // The answer opens here, and the reaction timer starts with it so that listening is not
    // measured.
    menu_->setEnabled(true);
    startEventTemporizer();
    setBottomButtonShown(true);
}

void Memory19Test::eleccion()
{
    pLabelInstructions->setString(StaticMethods::getString(keysOf(trial_.kind).instruction));
    for (auto& label : labels_) label->setVisible(true);
    menu_->setVisible(true);
    // rightAnswer reckons what is left of the window from this mark.
    windowStart_ = playTime;
    // The question voice runs in the window.
    scheduleOnce(
        [this](float) {
            ocultarObjetos();
            contOmision();
            scheduleOnce([this](float) { nextIteration(); }, kFeedbackSeconds, kNextKey);
        },
        window_, kWindowKey);
}

// Both flags are needed. During the voice the menu is visible but disabled, and during the
// feedback it is disabled again while the tinted boxes stay in view.
bool Memory19Test::isAnswerOpen() const { return menu_ && menu_->isVisible() && menu_->isEnabled(); }

// ----------------------------------------------------------------- answers

Scale9Fake* Memory19Test::boxOf(const MenuItemSprite* item)
{
    // Gives null for a null item as well, so the result of correctItem can be passed in directly
    // and tested once.
    return item ? dynamic_cast<Scale9Fake*>(item->getChildByTag(kBoxTag)) : nullptr;
}

MenuItemSprite* Memory19Test::correctItem() const
{
    for (const auto& item : items_)
        if (item->getTag() == 1) return item.get();
    return nullptr;
}

// Cancelling the window matters most: if it ran out during the feedback, the trial would be
// counted as an omission on top of its answer. The menu stays visible for the tints.
void Memory19Test::closeAnswers()
{
    menu_->setEnabled(false);
    setBottomButtonShown(false);
    focusFrame_->setVisible(false);
    unschedule(kWindowKey);
}

void Memory19Test::menuItemPressedCallback(Node* sender)
{
    // Reached from the keys as well as from the menu. A second press during the feedback stops
    // here, because closeAnswers has disabled the menu.
    if (!isAnswerOpen() || isFinished()) return;
    const auto at = std::find_if(items_.begin(), items_.end(), [&](const auto& i) { return i.get() == sender; });
    if (at == items_.end()) return;
    MenuItemSprite* item = at->get();
    closeAnswers();
    if (item->getTag() == 1) {
        Log::debug("ACIERTO");
        launchPositiveSound();
        boxOf(item)->runAction(TintTo::create(kTintSeconds, kRightColour));
        stopEventTemporizer("H");
        hits += 1;
    } else {
        Log::debug("ERROR");
        launchNegativeSound();
        boxOf(item)->runAction(TintTo::create(kTintSeconds, kWrongColour));
        stopEventTemporizer("F");
        // After a mistake the right box is tinted too, so the user sees both.
        if (Scale9Fake* right = boxOf(correctItem())) right->runAction(TintTo::create(kTintSeconds, kRightColour));
        fails += 1;
    }
    nextAfterFeedback();
}

void Memory19Test::nextAfterFeedback()
{
    // The second of feedback is not answering time.
    playTime -= kFeedbackSeconds;
    // The second taken from playTime goes on here, so the two changes cancel out in their sum.
    totalSpentTime += kFeedbackSeconds;
    scheduleOnce(
        [this](float) {
            ocultarObjetos();
            nextIteration();
        },
        kFeedbackSeconds, kNextKey);
}

// Passing counts as an omission, like letting the window run out, but it also shows the right box
// for the feedback second. A timeout clears the screen at once.
void Memory19Test::menuRightBottomCallback(Node*)
{
    if (!isAnswerOpen() || !rBottomButton->isVisible()) return;
    closeAnswers();
    contOmision();
    if (Scale9Fake* right = boxOf(correctItem())) right->runAction(TintTo::create(kTintSeconds, kRightColour));
    nextAfterFeedback();
}

void Memory19Test::contOmision()
{
    stopEventTemporizer("O");
    omissionFails += 1;
}

// Called at the end of a trial and again by onNextIteration. The second call finds empty lists and
// changes nothing more.
void Memory19Test::ocultarObjetos()
{
    menu_->setVisible(false);
    menu_->setEnabled(false);
    // A question voice outlasting the window would open the next trial's
    // menu and button.
    unschedule(kAudio2Key);
    for (auto& label : labels_) label->removeFromParent();
    labels_.clear();
    for (auto& item : items_) item->removeFromParent();
    items_.clear();
    for (auto& face : faces_) face->removeFromParent();
    faces_.clear();
    setBottomButtonShown(false);
    focusFrame_->setVisible(false);
    // The focus is an index into items_, which is now empty, so a kept value would point past its
    // end.
    focus_ = -1;
}

bool Memory19Test::onTouchBegan(Touch*, Event*)
{
    if (isFinished()) return false;
    // Any place on the screen will do, not just the faces.
    if (waitingForTouch_) finishPresentationPhase();
    return true;
}

// -------------------------------------------------------------------- keys

void Memory19Test::activateKeyListener() { Director::current()->getEventDispatcher().setEnabled(true); }

// The index must be valid for items_. Stopping the earlier move keeps two moves from pulling at
// the frame when keys follow quickly.
void Memory19Test::focusCandidate(int f)
{
    focus_ = f;
    focusFrame_->setVisible(true);
    focusFrame_->stopAllActions();
    focusFrame_->runAction(MoveTo::create(kFocusSeconds, items_[static_cast<size_t>(f)]->getPosition()));
}

void Memory19Test::onKeyPressed(KeyCode key, Event*)
{
    if (isFinished()) return;
    const bool enter = KeyFocus::isEnter(key);
    if (waitingForTouch_) {
        if (!enter) return;
        framework::KeyFocus::lockOut(*this);
        finishPresentationPhase();
        return;
    }
    if (!isAnswerOpen() || items_.empty() || !KeyFocus::isPathKey(key)) return;
    framework::KeyFocus::lockOut(*this);
    // The bottom button gets the key first. When it takes the key, the candidates must not react
    // to it as well.
    if (BottomRightFocus::onKey(*this, enter, focus_ >= 0 ? focusFrame_.get() : nullptr)) return;
    const int top = static_cast<int>(items_.size()) - 1;
    if (enter) {
        if (focus_ < 0) return;
        menuItemPressedCallback(items_[static_cast<size_t>(focus_)].get());
        focusFrame_->setVisible(false);
        return;
    }
    const auto direction = KeyFocus::directionOf(key);
    if (*direction == KeyFocus::Direction::Up) {
        // Up goes to a higher index because the column is built from the bottom. With five
        // candidates, 3 goes to 4 and 4 stays. With no focus yet, Up starts at the lowest box and
        // Down at the highest.
        focusCandidate(focus_ < 0 ? 0 : std::min(top, focus_ + 1));
    } else if (*direction == KeyFocus::Direction::Down) {
        // Below the lowest box comes the bottom button. focus_ stays at 0 meanwhile.
        if (focus_ == 0) {
            showContinueFocus(focusFrame_.get());
            return;
        }
        focusCandidate(focus_ < 0 ? top : focus_ - 1);
    }
}

// ------------------------------------------------------------ the players

std::optional<framework::Answer> Memory19Test::rightAnswer() const
{
    if (framework::KeyFocus::isLockedOut()) return {};
    if (waitingForTouch_) return framework::Answer::tap({visibleSize.width / 4, visibleSize.height / 2});
    if (!isAnswerOpen()) return {};
    // The second value is the time still open: a 10 s window begun at playTime 8 has 7 s left at
    // 11. It stops at 0.
    if (const MenuItemSprite* item = correctItem())
        return framework::Answer::tap(item->getPosition(), std::max(0.0f, window_ - (playTime - windowStart_)));
    return {};
}

// ----------------------------------------------------------------- the end

void Memory19Test::generateResults()
{
    numberOfTargets = iterations;
    result = std::max(0, calculateResult(0));
    // The gathering was already taken off in hideElements. With 90 s left over, 40 s of
    // presentation and 10 s of voice leave 40 s, an average of 10 s over 4 trials. The field is
    // changed in place, so a second call would subtract twice.
    effectiveTime -= questionVoiceTime_ + presentationTotal_;
    averageReactionTime = numberOfTargets > 0 ? effectiveTime / static_cast<float>(numberOfTargets) : 0;
}

} // namespace exercises
