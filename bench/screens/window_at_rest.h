#pragma once

namespace bench_screens {

// Prints the game's cost in a real window at rest; says so in a line instead
// when `shortRun` or when the machine has no Xvfb. False when the game could
// not be measured.
bool ReportWindowAtRest(bool shortRun);

} // namespace bench_screens
