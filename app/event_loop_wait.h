// The pause of the page exchange in the desktop program: the page runs in the
// program's own event loop, so waiting means running that loop for a while.
#pragma once

#include "document/page_exchange.h"

class CEventLoopWait : public IExchangeWait {
public:
    void Wait(int milliseconds) override;
};
