#pragma once

namespace bench_screens {

// Prints the game's cost in a real window at rest, or a line saying why it is not measured (a
// short run, no Xvfb). False when the game could not be measured.
bool ReportWindowAtRest(bool shortRun);

}  // namespace bench_screens
