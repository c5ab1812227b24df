// The one place where each kind of view is connected to its class.
#include "app/view.h"

CViewFactories ProgramViews() {
    CViewFactories views{};
    // Each view subsystem adds its line here, e.g.
    //   views[kPlanView] = [](CViewContext& c) -> std::unique_ptr<CVekView> { ... };
    return views;
}
