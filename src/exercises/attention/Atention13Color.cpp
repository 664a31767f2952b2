/*
 * Builds a colour swatch and animates its outcome once it is checked. The resting scale set during
 * layout is the base for both outcomes: the right swatch grows beyond it, a wrong one returns to
 * it and fades.
 */
#include "exercises/attention/Atention13Color.h"

#include <algorithm>

#include "engine/actions/Actions.h"

namespace exercises {

using namespace engine;

namespace {

constexpr Color3B kPale{200, 200, 200};
constexpr float kRightScale = 2.25f;
// A swatch already near that size still grows by this much.
constexpr float kLeastGrowth = 1.25f;

} // namespace

Ref<Atention13Color> Atention13Color::create(int index, Color3B colour)
{
    auto option = make<Atention13Color>();
    option->initPrivate(index, colour);
    return option;
}

void Atention13Color::initPrivate(int index, Color3B colour)
{
    initOption(index);
    setColor(colour);
}

void Atention13Color::setRestingScale(float scale)
{
    restingScale_ = scale;
    setScale(scale);
}

void Atention13Color::check()
{
    // Ends a focus animation still running, which would compete with the scaling below.
    stopAllActions();
    if (isRigthTarget()) {
        setLocalZOrder(100);
        // A resting scale of 1 grows to 2.25, while 2 grows to 2.5, since 2 * 1.25 exceeds 2.25.
        const float to = std::max(kRightScale, restingScale_ * kLeastGrowth);
        runAction(EaseBackInOut::create(ScaleTo::create(0.5f, to)));
    } else {
        setScale(restingScale_);
        runAction(Spawn::create({TintTo::create(0.5f, kPale), FadeTo::create(0.5f, 100)}));
    }
    setChecked();
}

} // namespace exercises
