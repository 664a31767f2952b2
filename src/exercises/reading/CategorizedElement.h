#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/Ref.h"

namespace exercises {

// One object shown by the category judgement: its picture or its written
// word, and whether it belongs to one of the named categories.
class CategorizedElement : public engine::Node {
public:
    enum Kind { Picture = 1, Word = 2 };

    static engine::Ref<CategorizedElement> create(const std::string& key, int kind);

    bool isRight() const { return right_; }
    void setRight(bool right) { right_ = right; }
    const std::string& getKey() const { return key_; }
    int getKind() const { return kind_; }
    engine::Node* getShown() const { return shown_.get(); }

private:
    void initPrivate(const std::string& key, int kind);

    std::string key_;
    bool right_ = false;
    int kind_ = Picture;
    engine::Ref<engine::Node> shown_;
};

} // namespace exercises
