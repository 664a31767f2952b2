#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/render/Label.h"
#include "framework/Scale9Fake.h"

namespace exercises {

// One sentence of the sequence list: a narrow box on the left for its order
// number (hidden until it is placed) and a wide box with the text.
class OrderedText : public engine::Node {
public:
    static constexpr int kTagInItem = 666;

    static engine::Ref<OrderedText> create(int order, const std::string& text, engine::Size size);
    bool initPrivate(int order, const std::string& text, engine::Size size);

    void setOrder(int k);
    int getOrder() const { return order_; }
    engine::Label* getLbOrder() const { return lbOrder_.get(); }
    void setLbOrder(engine::Label* l) { lbOrder_ = l; }
    engine::Label* getLbText() const { return lbText_.get(); }
    void setLbText(engine::Label* l) { lbText_ = l; }
    framework::Scale9Fake* getOrderBox() const { return orderBox_.get(); }
    framework::Scale9Fake* getTextBox() const { return textBox_.get(); }

    // Both boxes, so a tint of the node tints them.
    void setColor(const engine::Color3B& colour) override;
    // Shows the order number; a step placed at the first try turns green.
    void check(bool firstTry);

private:
    int order_ = 0;
    engine::Ref<engine::Label> lbOrder_, lbText_;
    engine::Ref<framework::Scale9Fake> orderBox_, textBox_;
};

} // namespace exercises
