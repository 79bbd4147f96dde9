#pragma once

#include "forms/dialog_hooks.h"

namespace trovana {

// Dialog hooks whose "&End" quits the application; every dialog call does
// nothing. The main window uses them until the program's windows exist,
// and those windows build on them.
class QuittingHooks : public DialogHooks {
public:
    void terminate() override;
};

}  // namespace trovana
