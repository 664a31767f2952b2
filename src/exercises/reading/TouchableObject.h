#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/render/Sprite.h"

namespace exercises {

// The picture of the object whose first letter is asked for, with its word.
class TouchableObject : public engine::Sprite {
public:
    static engine::Ref<TouchableObject> create(const std::string& frameName);

    const std::string& getName1() const { return name1_; }
    void setName1(const std::string& name) { name1_ = name; }
    bool getIsCorrect() const { return correct_; }
    void setIsCorrect(bool correct) { correct_ = correct; }

private:
    void initPrivate(const std::string& frameName);

    std::string name1_;
    bool correct_ = false;
};

} // namespace exercises
