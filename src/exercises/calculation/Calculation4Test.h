#pragma once

#include <string>
#include <vector>

#include "engine/Layer.h"
#include "engine/Ref.h"
#include "engine/render/Sprite.h"
#include "exercises/calculation/TimedChoiceTest.h"

namespace exercises {

// Add up the coins: a handful of coins fly onto the table and the user picks
// their total from a column of price buttons that slides in from the right,
// before the ring runs out. Money is counted in whole cents, so totals and
// wrong prices are exact.
class Calculation4Test : public TimedChoiceTest {
public:
    static constexpr int kCoinKinds = 8;
    // Value in cents of coin e, whose frame is "<e + 1>.png" of "coins.plist".
    static constexpr int kCoinCents[kCoinKinds] = {1, 2, 5, 10, 20, 50, 100, 200};
    static constexpr int kMaxOptions = 5;
    static constexpr float kCoinScale = 0.95f;

    Calculation4Test();
    ~Calculation4Test() override;

    bool init() override;
    void loadConfig() override;

    void loadTimeBar();
    void initElements();
    // The same with these coins (kinds 0..7) instead of drawn ones.
    void initElements(const std::vector<int>& kinds);
    void showTest();
    // Option `index` becomes a wrong price one coin above / below the sum.
    void randomSum(int index);
    void randomSub(int index);
    // "0.50" for 50 cents.
    static std::string formatCents(int cents);

    // --- what tests look at -------------------------------------------------
    int getCoinCount() const { return coinCount_; }
    int getOptionCount() const { return optionCount_; }
    int getSumCents() const { return sumCents_; }
    // Option values in cents; option 0 is the sum.
    std::vector<int> getOptions() const { return {options_, options_ + optionCount_}; }
    // The coin kind (0..7) of each coin of the iteration.
    const std::vector<int>& getCoinKinds() const { return coinKinds_; }
    const std::vector<engine::Ref<engine::Sprite>>& getCoins() const { return coins_; }
    engine::Layer* getCoinArea() const { return coinArea_.get(); }
    engine::Layer* getOptionsPanel() const { return optionsPanel_.get(); }

protected:
    void onNextIteration() override;
    void showRightSolution() override;
    void leaveAfterEnd() override;
    void moveChosenWrong(engine::MenuItemSprite& button) override;

private:
    bool isTaken(int value, int index) const;
    void moveAside(engine::MenuItemSprite& button);

    int coinCount_ = 0, optionCount_ = 0;
    int sumCents_ = 0;
    int options_[kMaxOptions] = {};
    std::vector<int> coinKinds_;
    std::vector<engine::Ref<engine::Sprite>> coins_;
    engine::Ref<engine::Layer> leftPanel_;
    engine::Ref<engine::Layer> coinArea_;
    engine::Ref<engine::Layer> optionsPanel_;
};

} // namespace exercises
