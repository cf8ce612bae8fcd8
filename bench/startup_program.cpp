// The program's own start sequence, exactly as main() runs it, ending at its
// first frame.

#include "application.h"
#include "first_frame.h"

#include <QCoreApplication>

namespace {
void installProbe()
{
    tamrelo::bench::installFirstFrameProbe();
}
} // namespace
Q_COREAPP_STARTUP_FUNCTION(installProbe)

int main(int argc, char *argv[])
{
    return tamrelo::ui::runProgram(argc, argv);
}
