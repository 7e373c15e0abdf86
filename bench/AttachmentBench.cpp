// Saving 3,000 attachments that all carry the same name, against writing 3,000 files under
// names known to be free in the same run. Prints the ratio (goal: a small constant, not a
// factor that grows with the number of equal names).

#include "BenchTiming.h"
#include "core/mail/AttachmentFolder.h"
#include "core/mail/MailMessage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

using namespace tv;

namespace {

constexpr int Files = 3000;
constexpr int Rounds = 3;
const QByteArray Content(2048, 'x');

double plainWritesMs() {
    return bench::medianMs(Rounds, [] {
        QTemporaryDir dir;
        for (int i = 0; i < Files; ++i) {
            QFile file(QDir(dir.path()).filePath(QStringLiteral("scan%1.png").arg(i)));
            file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
            file.write(Content);
        }
    });
}

double equalNamesMs() {
    return bench::medianMs(Rounds, [] {
        QTemporaryDir dir;
        const AttachmentFolder folder(dir.path());
        const MailAttachment scan(QStringLiteral("scan.png"), Content);
        for (int i = 0; i < Files; ++i)
            folder.save(scan);
    });
}

} // namespace

int main() {
    const double baseline = plainWritesMs();
    const double saved = equalNamesMs();
    std::printf("%d equal attachment names: %.1f ms, %d plain file writes: %.1f ms, ratio %.2f\n", Files,
                saved, Files, baseline, saved / baseline);
    return 0;
}
