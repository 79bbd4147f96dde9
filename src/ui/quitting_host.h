#pragma once

#include "forms/window_host.h"

namespace trovana {

// A window host whose "&End" quits the application; every other call does
// nothing. The main window uses it until the program's windows exist, and
// those windows build on it.
class QuittingHost : public WindowHost {
public:
    void terminate() override;
};

}  // namespace trovana
