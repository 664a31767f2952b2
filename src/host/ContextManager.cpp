/*
 * Holds the session's values in static members, read and written through plain static accessors.
 * The setters store what they are given, with no range check and no effect on other values, so
 * callers keep related ones consistent. The instance is created on demand and carries no data of
 * its own, so creating or destroying it leaves the values as they are.
 */
#include "host/ContextManager.h"

#include <cstdlib>

namespace host {

ContextManager* ContextManager::s_instance = nullptr;

// The level starts at 1, while the other integers start at 0.
int ContextManager::testLevel = 1;
std::string ContextManager::alphabet;
int ContextManager::numTestExecuted = 0;
int ContextManager::planningDeviceID = 0;
int ContextManager::userDeviceID = 0;
int ContextManager::planningID = 0;
int ContextManager::userID = 0;
int ContextManager::totalPlanifiedTests = 0;
int ContextManager::executionType = 0;
int ContextManager::selfAdministratedTime = 0;
int ContextManager::selectedArea = 0;
int ContextManager::selectedTest = 0;
// Both arrays start filled with zeros, so an entry that was never written reads as 0.
ContextManager::PlanifiedArray ContextManager::planifiedLevels{};
ContextManager::PlanifiedArray ContextManager::planifiedTests{};
bool ContextManager::showProgress = false;
bool ContextManager::advancedPlanifiedAccess = false;
bool ContextManager::planifiedAccess = false;
bool ContextManager::sessionInProgress = false;
int ContextManager::sessionTimeRemain = 0;

ContextManager* ContextManager::instance()
{
    // Creation takes no lock, which relies on calls coming from a single thread.
    if (!s_instance) {
        s_instance = new ContextManager();
        // Registered once for each instance created. If the instance is destroyed by hand and made
        // again, the handler runs twice at exit, and the second run deletes a null pointer, which
        // does nothing.
        std::atexit(DestroyContextManager);
    }
    return s_instance;
}

void ContextManager::DestroyContextManager()
{
    delete s_instance;
    // Reset so that a later instance() makes a new object instead of returning the deleted one.
    s_instance = nullptr;
}

void ContextManager::setTestLevel(int value) { testLevel = value; }
int ContextManager::getTestLevel() { return testLevel; }
void ContextManager::setNumTestExecuted(int value) { numTestExecuted = value; }
int ContextManager::getNumTestExecuted() { return numTestExecuted; }
void ContextManager::setPlanningDeviceID(int value) { planningDeviceID = value; }
int ContextManager::getPlanningDeviceID() { return planningDeviceID; }
void ContextManager::setUserDeviceID(int value) { userDeviceID = value; }
int ContextManager::getUserDeviceID() { return userDeviceID; }
void ContextManager::setPlanningID(int value) { planningID = value; }
int ContextManager::getPlanningID() { return planningID; }
void ContextManager::setUserID(int value) { userID = value; }
int ContextManager::getUserID() { return userID; }
// Stores the number only: the planned arrays are neither resized nor cleared, and the value is not
// held to their capacity.
void ContextManager::setTotalPlanifiedTest(int value) { totalPlanifiedTests = value; }
int ContextManager::getTotalPlanifiedTest() { return totalPlanifiedTests; }
void ContextManager::setExecutionType(int value) { executionType = value; }
int ContextManager::getExecutionType() { return executionType; }
void ContextManager::setSelfAdministratedTime(int value) { selfAdministratedTime = value; }
int ContextManager::getSelfAdministratedTime() { return selfAdministratedTime; }
void ContextManager::setSelectedArea(int value) { selectedArea = value; }
int ContextManager::getSelectedArea() { return selectedArea; }
void ContextManager::setSelectedTest(int value) { selectedTest = value; }
int ContextManager::getSelectedTest() { return selectedTest; }
void ContextManager::setSessionTimeRemain(int value) { sessionTimeRemain = value; }
int ContextManager::getSessionTimeRemain() { return sessionTimeRemain; }

void ContextManager::setShowProgress(bool value) { showProgress = value; }
bool ContextManager::isShowProgress() { return showProgress; }
void ContextManager::setAdvancedPlanifiedAccess(bool value) { advancedPlanifiedAccess = value; }
bool ContextManager::isAdvancedPlanifiedAccess() { return advancedPlanifiedAccess; }
// SceneFlow::endSession reads this flag to choose between the planning and the free test end
// signal.
void ContextManager::setPlanifiedAccess(bool value) { planifiedAccess = value; }
bool ContextManager::isPlanifiedAccess() { return planifiedAccess; }
void ContextManager::setSessionInProgress(bool value) { sessionInProgress = value; }
bool ContextManager::isSessionInProgress() { return sessionInProgress; }

// Returns a reference, so writes through it change the shared state at once; a caller that needs a
// snapshot must copy the array.
ContextManager::PlanifiedArray& ContextManager::getPlanifiedTests() { return planifiedTests; }
ContextManager::PlanifiedArray& ContextManager::getPlanifiedLevels() { return planifiedLevels; }

// Assignment handles the context's own text passed back in.
void ContextManager::setAlphabet(const std::string& text) { alphabet = text; }
// Returns a copy, so text a caller already holds does not change with a later setAlphabet.
std::string ContextManager::getAlphabet() { return alphabet; }

} // namespace host
