#pragma once

namespace trovana::driver {

// Qt's messages go to standard error as usual, less the offscreen platform's
// word on every raise() and size hint that it cannot pass on to a window
// system it does not have.
void passOnQtMessages();

}  // namespace trovana::driver
