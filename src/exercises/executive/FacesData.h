#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace exercises {

// The face file "facesData.json": one record per top-level member, in file
// order, the member's name the photo's frame. Inside it "nombre",
// "tipo_edad", "pais_origen", "profesion" and "aficion" are host text keys
// and "edad" the age. A member that is missing or of another type reads as
// its default (empty text, age 0), so a damaged record never stops a reader;
// a file that is not a JSON object of records gives no faces and one log
// line. A caller may keep only the first `maxRecords`.
class FacesData {
public:
    static constexpr const char* kFile = "facesData.json";
    static constexpr size_t kAll = std::numeric_limits<size_t>::max();

    struct Face {
        std::string photo;
        std::string name;
        int age = 0;
        std::string ageUnit;
        std::string country;
        std::string profession;
        std::string hobby;
    };

    static FacesData load(size_t maxRecords = kAll);
    // The same from text; `file` only names it in the log line.
    static FacesData parse(std::string_view json, size_t maxRecords = kAll, const std::string& file = kFile);

    const std::vector<Face>& faces() const { return faces_; }
    bool empty() const { return faces_.empty(); }
    size_t size() const { return faces_.size(); }

private:
    std::vector<Face> faces_;
};

} // namespace exercises
