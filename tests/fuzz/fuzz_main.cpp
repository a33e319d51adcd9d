// One libFuzzer executable per reader; FUZZ_ENTRY names the entry point (fuzz_targets.h).
#include "fuzz_targets.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>

static void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    qInstallMessageHandler(quiet); // image and font warnings would flood the run
    fuzz::initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::FUZZ_ENTRY(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    return 0;
}
