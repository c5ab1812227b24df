// How long the turnover sheet view takes, as the user meets it, on generated
// books (100,000 operations by default): showing the main sheet with the
// turnovers out of date, going down into the largest analytic sheet, into
// the card of the busiest account and into an analytic card, each the best
// of a few runs, with the list filled and laid out in an offscreen window.
//
//   turn_view_bench [--operations N] [--repeat N]
#include "document/app_state.h"
#include "document/vek_doc.h"
#include "store/books.h"
#include "store/schema.h"
#include "tools/books_generator.h"
#include "views/turnover/turn_view.h"
#include "widgets/command_ids.h"
#include "widgets/list_view.h"

#include <QApplication>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench/bench_timing.h"
#include <filesystem>
#include <functional>
#include <string>

namespace {

void Run(CTurnView& view, int id) {
    CCmdUI ui(id);
    if (view.OnUpdateCommand(ui) && ui.enabled())
        view.OnCommand(id);
}

// The line of the main sheet with the largest turnover among those that
// open `image` (an analytic sheet or a card).
int Busiest(CVekDoc& doc, const CTurnView& view, TurnImage image) {
    const CTurnScreen& s = view.Levels().Screen();
    const CVariantTree& r = doc.Results();
    int best = -1;
    double most = -1;
    for (int p = 0; p < static_cast<int>(s.lines.size()); ++p) {
        if (s.lines[p].image != image)
            continue;
        const double turnover =
            CurrencyToDouble(VarToCurrency(r.GetField(schema::kTurn, p, schema::kOD))) +
            CurrencyToDouble(VarToCurrency(r.GetField(schema::kTurn, p, schema::kOC)));
        if (turnover > most) {
            most = turnover;
            best = p;
        }
    }
    return best;
}

} // namespace

int main(int argc, char** argv) {
    int operations = 100000, repeat = 3;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--operations"))
            operations = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--repeat"))
            repeat = std::max(1, std::atoi(argv[i + 1]));
    }
    if (!std::getenv("QT_QPA_PLATFORM"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication qt(argc, argv);

    const std::string dir = (std::filesystem::temp_directory_path() / "turn_view_bench").string();
    std::filesystem::create_directories(dir);
    CAppState app;
    app.programDir = dir;
    CScriptedPrompt prompt;
    CVekDoc doc(app, prompt);
    CGeneratorSettings settings;
    settings.operations = operations;
    GenerateBooks(settings, doc.Books());
    UpdateThreeDigits(doc.Books(), app.threeDigits);

    CTurnView view(app, doc, prompt);
    view.resize(900, 600);
    const Timing sheet = Best(
        [&] {
            view.hide();
            doc.SetRecalc(true);
        },
        [&] {
            view.show();
            QCoreApplication::processEvents();
        },
        repeat);
    const int lines = view.List()->ItemCount();

    const int analyticRow = Busiest(doc, view, TurnImage::Analytics);
    const int cardRow = Busiest(doc, view, TurnImage::Ordinary);
    auto fromMain = [&](int row) {
        return [&view, row] {
            while (view.Levels().CanGoUp())
                Run(view, ID_LEVEL_UP);
            view.List()->SelectRow(row);
        };
    };
    // Entering a level counts until the window has caught up with it.
    auto enter = [&] {
        Run(view, ID_KEY_CTRL_ENTER);
        QCoreApplication::processEvents();
    };
    const Timing analytic = Best(fromMain(analyticRow), enter, repeat);
    const int analyticLines = view.List()->ItemCount();
    const Timing card = Best(fromMain(cardRow), enter, repeat);
    const int cardLines = view.List()->ItemCount();
    // The analytic card of the first analytic subaccount of the busiest sheet.
    const Timing analyticCard = Best(
        [&] {
            fromMain(analyticRow)();
            enter();
            view.List()->SelectRow(0);
        },
        enter, repeat);
    const int analyticCardLines = view.List()->ItemCount();

    // The engine alone on the same analytic sheet and card: what of the
    // times above the view itself adds.
    CTurnoverEngine& engine = doc.Turnover();
    const int analyticId = doc.Results().GetItemId(schema::kTurn, analyticRow);
    const int analyticAccount =
        VarToInt(doc.Results().GetField(schema::kTurn, analyticRow, schema::kCount12));
    const int cardAccount =
        VarToInt(doc.Results().GetField(schema::kTurn, cardRow, schema::kCount12));
    const Timing engineAnalytic = Best(
        [] {}, [&] { engine.ComputeAnalyticTurnover(std::to_string(analyticId), analyticAccount); },
        repeat);
    const Timing engineCard =
        Best([] {}, [&] { engine.ComputeCard(cardAccount, app.threeDigits); }, repeat);

    std::printf("turnover sheet view, %d operations (best of %d; processor, wall seconds)\n",
                operations, repeat);
    auto line = [](const char* what, Timing t, int n) {
        std::printf("  %-38s %7.3f %7.3f  (%d lines)\n", what, t.cpu, t.wall, n);
    };
    line("main sheet shown, turnovers computed", sheet, lines);
    line("into an analytic sheet", analytic, analyticLines);
    line("into an account card", card, cardLines);
    line("into an analytic card", analyticCard, analyticCardLines);
    line("engine alone: the analytic sheet", engineAnalytic, analyticLines);
    line("engine alone: the account card", engineCard, cardLines);
    std::filesystem::remove_all(dir);
    return 0;
}
