#pragma once

#include <array>
#include <string>

namespace host {

// The session state that outlives every scene: who the user is, which
// planning runs, which exercises are planned at which levels, how far the
// session has got. The state is class-wide; the instance holds nothing, so
// ContextManager::instance()->getX() and ContextManager::getX() are the same.
// Only the rendering thread touches it.
class ContextManager {
public:
    // Room for planned exercises. A planning reader keeps at most this many.
    static constexpr int kMaxPlanifiedTests = 255;
    using PlanifiedArray = std::array<int, kMaxPlanifiedTests>;

    // Created on first call; deleted at process exit.
    static ContextManager* instance();
    static void DestroyContextManager();

    static void setTestLevel(int value);
    static int getTestLevel();
    static void setNumTestExecuted(int value);
    static int getNumTestExecuted();
    static void setPlanningDeviceID(int value);
    static int getPlanningDeviceID();
    static void setUserDeviceID(int value);
    static int getUserDeviceID();
    static void setPlanningID(int value);
    static int getPlanningID();
    static void setUserID(int value);
    static int getUserID();
    static void setTotalPlanifiedTest(int value);
    static int getTotalPlanifiedTest();
    static void setExecutionType(int value);
    static int getExecutionType();
    static void setSelfAdministratedTime(int value);
    static int getSelfAdministratedTime();
    static void setSelectedArea(int value);
    static int getSelectedArea();
    static void setSelectedTest(int value);
    static int getSelectedTest();
    static void setSessionTimeRemain(int value);
    static int getSessionTimeRemain();

    static void setShowProgress(bool value);
    static bool isShowProgress();
    static void setAdvancedPlanifiedAccess(bool value);
    static bool isAdvancedPlanifiedAccess();
    static void setPlanifiedAccess(bool value);
    static bool isPlanifiedAccess();
    static void setSessionInProgress(bool value);
    static bool isSessionInProgress();

    // The arrays themselves, filled and reordered in place. Their size is the
    // bound: index with at most kMaxPlanifiedTests entries.
    static PlanifiedArray& getPlanifiedTests();
    static PlanifiedArray& getPlanifiedLevels();

    static void setAlphabet(const std::string& text);
    static std::string getAlphabet();

private:
    ContextManager() = default;

    static ContextManager* s_instance;

    static int testLevel;
    static std::string alphabet;
    static int numTestExecuted;
    static int planningDeviceID;
    static int userDeviceID;
    static int planningID;
    static int userID;
    static int totalPlanifiedTests;
    static int executionType;
    static int selfAdministratedTime;
    static int selectedArea;
    static int selectedTest;
    static PlanifiedArray planifiedLevels;
    static PlanifiedArray planifiedTests;
    static bool showProgress;
    static bool advancedPlanifiedAccess;
    static bool planifiedAccess;
    static bool sessionInProgress;
    static int sessionTimeRemain;
};

} // namespace host
