#include "cli/OpenedHome.h"

#include "core/base/FileError.h"
#include "core/base/StringRes.h"

#include <QCoreApplication>

namespace tv::cli {

OpenedHome::OpenedHome(const Context& context)
    : m_home(HomeDirectory::resolve(context.homeArg, QCoreApplication::applicationDirPath())),
      m_claim(m_home, HomeClaim::Use::Work), m_settings(m_home) {
    m_settings.load(QLocale::system());
    m_data = std::make_unique<DataModule>(m_home, m_settings);
    // Only stored mail passwords depend on the key: every other command goes on.
    if (const QString& problem = m_data->passwords().problem(); !problem.isEmpty())
        context.err << QString(StringRes::KeyFileProblemAtStart).arg(problem) << '\n' << Qt::flush;
}

OpenedHome::~OpenedHome() {
    m_data.reset();
    // The command's outcome is already told; a settings file that cannot be written is
    // left as it was, as before.
    try {
        m_settings.saveAtExit();
    } catch (const FileError&) {
    }
}

} // namespace tv::cli
