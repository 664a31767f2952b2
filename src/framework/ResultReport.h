#pragma once

#include <string>

namespace framework {

// What one finished exercise reports to the host, member by member in the
// order the host reads them.
struct ResultReport {
    int exerciseID = 0;
    int exerciseLevel = 0;
    int selfAdministeredTime = 0;
    int result = 0;
    float effectiveTime = 0;  // written twice: as "exercutionTime" and "effectiveTime"
    float totalTime = 0;
    int hits = 0;
    int fails = 0;
    int omissionFails = 0;
    float averageReactionTime = 0;
    int expiredTime = 0;
    int userID = 0;
    int planningID = 0;
    int userDeviceID = 0;
    int planningDeviceID = 0;
    int numExercise = 0;
    int rawHits = 0;
    int rawFails = 0;
    int rawOmissionFails = 0;
    std::string eventsArray;
    std::string timeArray;

    // A compact JSON object of 22 members; the time values are written with
    // "%g" (six significant digits).
    std::string toJson() const;
};

} // namespace framework
