// The document window over the large database (100,000 clients, 300,000
// documents, 3.6 million instalment rows), driven as a user drives it: opening
// it, showing a document by its number, saving a new one and deleting one with
// its twelve instalments, the policy number's duplicate check and endorsement
// prefill, the number finder, the client name search, the look-ups of line,
// insurer and producer on leaving their boxes, the grid searches by client name
// and by part of the policy number, "Próximo", and "Finaliza Gravação" for a
// new document's twelve instalments, a changed-count rewrite and an update in
// place; each beside the same reads and writes through SQLite's C API. Writes
// go to a copy of the database.
// Goals: open and show under 200 ms and 150 MB, a save, a deletion or an
// instalment write under 200 ms, every look-up and search under 50 ms.
// The steps live by subject in the files beside this one; this one runs them in
// order and prints the summary.
#include "DocumentBench.h"
#include "support/BenchMain.h"
#include "support/Summary.h"

#include <sys/resource.h>

#include <cstdio>

using namespace vorna;
using namespace vorna::document_bench;

namespace {

double megabytes(long kilobytes) { return double(kilobytes) / 1024.0; }
long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// ---- the summary -------------------------------------------------------------------------

const std::vector<bench::Step> Steps = {
    {"open", "open (load, lists)", 200},
    {"show", "show by number", 200},
    {"save", "new-document save", 200},
    {"delete", "deletion, 12 instalments", 200},
    {"archive", "archive, 12 instalments", 200},
    {"finishNew", "finish: new, 12 rows", 200},
    {"rewrite", "finish: changed count", 200},
    {"update", "finish: update in place", 200},
    {"duplicate", "duplicate check", 50},
    {"prefill", "endorsement prefill", 50},
    {"finder", "number finder", 50},
    {"clientSearch", "client name search", 50},
    {"lineLeave", "line of business leave", 50},
    {"insurerLeave", "insurer leave", 50},
    {"producerLeave", "producer leave", 50},
    {"nameListing", "name listing", 50},
    {"policySearch", "policy search (A)", 50},
    {"anyTypeSearch", "policy search (any)", 50},
    {"next", "next + show", 50},
    {"import", "quotation import", 50},
    {"copyItems", "copy of 10 vehicle items", 100},
    {"endorsements", "11 endorsements, 132 rows", 200},
    {"renewal", "renewal, 11 endorsements", 200},
    {"chainStored", "instalment chain, 12 rows", 100},
    {"chainNew", "instalment chain, no rows", 100},
    {"regenerate", "6 missing instalments", 100},
};

void printSummary(const bench::Medians& medians)
{
    bench::printSteps(medians, Steps, 26, "goal", true);
    if (const auto clear = medians.find("clear_ours"); clear != medians.end())
        std::printf("%-26s %10.3f %10s %8s  %s (1 ms)\n", "clear (\"Limpar\")", clear->second, "-", "-",
                    clear->second <= 1.0 ? "met" : "NOT met");
    std::printf(
        "\npeak memory: %.1f MB before the window, %.1f MB after opening it and showing a document"
        " (goal 150 MB)\n",
        megabytes(fixture().peakBefore), megabytes(fixture().peakAfterShow));
    std::printf("\nwindow statements and their plans:\n");
    for (const auto& [step, stepPlans] : plans)
        for (const QString& plan : stepPlans)
            std::printf("  %-14s %s\n", step.c_str(), plan.toUtf8().constData());
    std::printf("\nby-hand plans:\n");
    for (const auto& [step, plan] : rawPlans)
        std::printf("  %-18s %s\n", step.c_str(), plan.toUtf8().constData());
    std::printf("policy piece searched: %s\n", policyPiece().toUtf8().constData());
    bench::printBoxesShown(fixture().dialogs);
}

}  // namespace

// The order the benches run in, kept in this one file. The steps that leave a
// box first: they need the window active, which the platform stops giving it
// once it has been unloaded and shown again.
BENCHMARK(duplicate_ours)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);
BENCHMARK(duplicate_raw)->Unit(benchmark::kMillisecond)->Iterations(200)->Repetitions(3);
BENCHMARK(prefill_ours)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);
BENCHMARK(prefill_raw)->Unit(benchmark::kMillisecond)->Iterations(200)->Repetitions(3);
BENCHMARK(finder_ours)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);
BENCHMARK(finder_raw)->Unit(benchmark::kMillisecond)->Iterations(200)->Repetitions(3);
BENCHMARK(lineLeave_ours)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);
BENCHMARK(lineLeave_raw)->Unit(benchmark::kMillisecond)->Iterations(200)->Repetitions(3);
BENCHMARK(insurerLeave_ours)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);
BENCHMARK(insurerLeave_raw)->Unit(benchmark::kMillisecond)->Iterations(200)->Repetitions(3);
BENCHMARK(producerLeave_ours)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);
BENCHMARK(producerLeave_raw)->Unit(benchmark::kMillisecond)->Iterations(200)->Repetitions(3);
BENCHMARK(delete_ours)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);
BENCHMARK(delete_raw)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);
BENCHMARK(archive_ours)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);
BENCHMARK(archive_raw)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);
BENCHMARK(show_ours)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);
BENCHMARK(show_raw)->Unit(benchmark::kMillisecond)->Iterations(200)->Repetitions(3);
BENCHMARK(save_ours)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);
BENCHMARK(save_raw)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);
BENCHMARK(clientSearch_ours)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);
BENCHMARK(clientSearch_raw)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);
BENCHMARK(nameListing_ours)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);
BENCHMARK(nameListing_raw)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);
BENCHMARK(policySearch_ours)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);
BENCHMARK(policySearch_raw)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);
BENCHMARK(anyTypeSearch_ours)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);
BENCHMARK(anyTypeSearch_raw)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);
BENCHMARK(next_ours)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);
BENCHMARK(next_raw)->Unit(benchmark::kMillisecond)->Iterations(200)->Repetitions(3);
BENCHMARK(clear_ours)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);
BENCHMARK(chainStored_ours)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);
BENCHMARK(chainStored_raw)->Unit(benchmark::kMillisecond)->Iterations(200)->Repetitions(3);
BENCHMARK(chainNew_ours)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);
BENCHMARK(chainNew_raw)->Unit(benchmark::kMillisecond)->Iterations(200)->Repetitions(3);
BENCHMARK(regenerate_ours)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);
BENCHMARK(regenerate_raw)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);
BENCHMARK(finishNew_ours)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);
BENCHMARK(finishNew_raw)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);
BENCHMARK(rewrite_ours)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);
BENCHMARK(rewrite_raw)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);
BENCHMARK(update_ours)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);
BENCHMARK(update_raw)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);
BENCHMARK(open_ours)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);
BENCHMARK(open_raw)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);
BENCHMARK(import_ours)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);
BENCHMARK(import_raw)->Unit(benchmark::kMillisecond)->Iterations(200)->Repetitions(3);
BENCHMARK(copyItems_ours)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);
BENCHMARK(copyItems_raw)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);
BENCHMARK(endorsements_ours)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);
BENCHMARK(endorsements_raw)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);
BENCHMARK(renewal_ours)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);
BENCHMARK(renewal_raw)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);

int main(int argc, char** argv)
{
    const auto ready = [](Fixture& fixture) {
        // The peak of the opening and one show, before anything else has run.
        fixture.peakBefore = peakKilobytes();
        window();
        showNumber(fixture.sample(0).number);
        fixture.peakAfterShow = peakKilobytes();
        benchmark::AddCustomContext("documents", std::to_string(fixture.documents));
    };
    return bench::runWithFixture<Fixture>(argc, argv, theFixture, ready, printSummary);
}
