// Waits for a shown page: the event loop runs until a script condition of the
// page holds, ten seconds at most.
#pragma once

#include "browser/page_service.h"
#include "browser/web_browser.h"

inline bool WaitForPage(CWebBrowser2& browser, const QString& condition) {
    for (int i = 0; i < 500; ++i) {
        if (browser.Evaluate(condition).toBool())
            return true;
        CPageService::Instance().Pause(20);
    }
    return false;
}
