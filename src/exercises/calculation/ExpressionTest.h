#pragma once

#include <string>
#include <vector>

#include "engine/Layer.h"
#include "engine/Ref.h"
#include "engine/render/Label.h"
#include "exercises/calculation/Calc6Card.h"
#include "exercises/calculation/ExpressionTables.h"
#include "exercises/calculation/TimedChoiceTest.h"

namespace exercises {

// An arithmetic expression of whole numbers joined by +, - and ×, answered
// from a row of number buttons before the ring runs out: either its result
// (the expression as one line of text) or one operand hidden face down in a
// row of cards that also shows the result.
class ExpressionTest : public TimedChoiceTest {
public:
    bool init() override;
    void loadConfig() override;

    void loadTimer();
    void loadOperationLayer();
    void generateOperation();
    // Multiplications first, the leftmost first; then + and - from the left.
    // operators[i] (1 +, 2 -, 3 ×) stands between values[i] and values[i + 1].
    static int calculateOperation(const std::vector<int>& values, const std::vector<int>& operators);
    static std::string convertToOperator(int code);
    void randomSum(int index);
    void randomSub(int index);
    void initElements();
    void showTest();
    void posElements();
    void hideResponseLayer();
    void hideOperationLayer();

    // --- what tests look at -------------------------------------------------
    const ExpressionMember& getMember() const { return member_; }
    const ExpressionLevel& getLevel() const { return level_; }
    int getValueToFind() const { return valueToFind_; }
    int getExpressionValue() const { return expressionValue_; }
    std::vector<int> getOptions() const { return {options_, options_ + level_.options}; }
    const std::vector<int>& getValues() const { return values_; }
    const std::vector<int>& getOperators() const { return operators_; }
    int getHiddenOperand() const { return hiddenOperand_; }
    int getHiddenCard() const { return hiddenCard_; }
    // Expressions drawn again because their value was out of range.
    int getRedraws() const { return redraws_; }
    const std::vector<engine::Ref<Calc6Card>>& getCards() const { return cards_; }
    engine::Label* getExpressionLabel() const { return expressionLabel_.get(); }
    engine::Layer* getResponseLayer() const { return responseLayer_.get(); }
    engine::Layer* getOperationLayer() const { return operationLayer_.get(); }
    // True from the first card dealt until the buttons come in.
    bool isDealing() const { return dealing_; }

protected:
    explicit ExpressionTest(const ExpressionMember& member);
    void onNextIteration() override;
    void showRightSolution() override;
    void leaveAfterEnd() override;
    void moveChosenWrong(engine::MenuItemSprite& button) override;

private:
    std::string key(const char* suffix) const { return std::string(member_.keyPrefix) + suffix; }
    bool asksOperand() const { return member_.asked == Asked::Operand; }
    int drawOperand(int low, int high) const;
    bool isTaken(int value, int index) const;
    void raise(engine::Node& button);
    void makeCards();

    const ExpressionMember& member_;
    ExpressionLevel level_{};
    int valueToFind_ = 0;
    int expressionValue_ = 0;
    int options_[kMaxExpressionOptions] = {};
    std::vector<int> values_;
    std::vector<int> operators_;
    int hiddenOperand_ = 0;
    int hiddenCard_ = 0;
    int redraws_ = 0;
    bool dealing_ = false;
    std::vector<engine::Ref<Calc6Card>> cards_;
    engine::Ref<engine::Label> expressionLabel_;
    engine::Ref<engine::Layer> responseLayer_;
    engine::Ref<engine::Layer> operationLayer_;
};

} // namespace exercises
