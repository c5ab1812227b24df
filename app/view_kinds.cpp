// The one place where each kind of view is connected to its class.
#include "app/view.h"
#include "journals/begin_view.h"

CViewFactories ProgramViews() {
    CViewFactories views{};
    // Each view subsystem adds its line here, e.g.
    //   views[kPlanView] = [](CViewContext& c) -> std::unique_ptr<CVekView> { ... };
    views[kBeginView] = [](CViewContext& c) -> std::unique_ptr<CVekView> {
        return std::make_unique<CBeginView>(c.app, c.doc, c.prompt);
    };
    return views;
}
