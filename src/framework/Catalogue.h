#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace framework {

// A content file of the shape "category -> list of names" ("Words2.json",
// "ObjectsWithWords1.json", "Objects1.json", "reading4.json" and the like):
// categories in file order, names in list order. Members that are not arrays
// and entries that are not strings are passed over; a file that is missing or
// does not parse gives no categories and one log line.
class Catalogue {
public:
    struct Category {
        std::string key;
        std::vector<std::string> names;
    };

    // Reads an asset file through the director's asset folder, leaving out
    // the categories named in `skip`.
    static Catalogue load(const std::string& file, const std::vector<std::string>& skip = {});
    // The same from text; `file` only names it in the log line.
    static Catalogue parse(std::string_view json, const std::vector<std::string>& skip = {},
                           const std::string& file = "");

    const std::vector<Category>& categories() const { return categories_; }
    bool empty() const { return categories_.empty(); }
    size_t size() const { return categories_.size(); }
    const Category& operator[](size_t i) const { return categories_[i]; }
    // The category of that key, or null.
    const Category* find(std::string_view key) const;
    // Every name of every category, in file order.
    std::vector<std::string> allNames() const;

private:
    std::vector<Category> categories_;
};

} // namespace framework
