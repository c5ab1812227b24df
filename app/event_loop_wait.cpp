#include "app/event_loop_wait.h"

#include <QEventLoop>
#include <QTimer>

void CEventLoopWait::Wait(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}
