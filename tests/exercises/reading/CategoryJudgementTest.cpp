#include "ReadingFixture.h"
