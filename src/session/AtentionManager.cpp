/*
 * Maps the numbers of the attention area to exercise classes and hands that table to AreaLauncher,
 * which does the lookup and the launch. A number with a line of its own gets that line's factory;
 * the rest get kDefault. Several numbers may share one class: 5, 6 and 7 build Atention7Test.
 * Number 3 has no line, so catalogue ID 9, which is {3, 3}, reaches Atention3Test through the
 * default.
 */
#include "session/AtentionManager.h"

#include "exercises/attention/Atention1Test.h"
#include "exercises/attention/Atention2Test.h"
#include "exercises/attention/Atention3Test.h"
#include "exercises/attention/Atention4Test.h"
#include "exercises/attention/Atention7Test.h"
#include "exercises/attention/Atention9Test.h"
#include "exercises/attention/Atention11Test.h"
#include "exercises/attention/Atention12Test.h"
#include "exercises/attention/Atention13Test.h"
#include "framework/GenericTest.h"

namespace session {
namespace {

// Number within the area -> class. A null factory is a class not built yet.
constexpr LaunchCase kCases[] = {
    {1, "Atention1Test", &framework::GenericTest::createScene<exercises::Atention1Test>},
    {2, "Atention2Test", &framework::GenericTest::createScene<exercises::Atention2Test>},
    {4, "Atention4Test", &framework::GenericTest::createScene<exercises::Atention4Test>},
    {5, "Atention7Test", &framework::GenericTest::createScene<exercises::Atention7Test>},
    {6, "Atention7Test", &framework::GenericTest::createScene<exercises::Atention7Test>},
    {7, "Atention7Test", &framework::GenericTest::createScene<exercises::Atention7Test>},
    {8, "Atention9Test", &framework::GenericTest::createScene<exercises::Atention9Test>},
    {9, "Atention9Test", &framework::GenericTest::createScene<exercises::Atention9Test>},
    {10, "Atention11Test", &framework::GenericTest::createScene<exercises::Atention11Test>},
    {11, "Atention11Test", &framework::GenericTest::createScene<exercises::Atention11Test>},
    {12, "Atention12Test", &framework::GenericTest::createScene<exercises::Atention12Test>},
    {13, "Atention13Test", &framework::GenericTest::createScene<exercises::Atention13Test>},
};
// Every other number, 0 and negatives included.
constexpr LaunchCase kDefault = {0, "Atention3Test", &framework::GenericTest::createScene<exercises::Atention3Test>};

} // namespace

// make_unique calls the constructor from outside the class, so the constructor has to stay public.
std::unique_ptr<AtentionManager> AtentionManager::create() { return std::make_unique<AtentionManager>(); }

// The base keeps a span and a pointer, not copies, so both tables must outlive the launcher; as
// namespace-scope constants they do. The span takes its length from the array, so a new line needs
// no count changed.
AtentionManager::AtentionManager() : AreaLauncher(kCases, &kDefault) {}

} // namespace session
