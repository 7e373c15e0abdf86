#include "cli/OpenedHome.h"

#include "core/base/DbError.h"
#include "core/base/StringRes.h"

#include <QCoreApplication>

namespace tv::cli {

OpenedHome::OpenedHome(const Context& context)
    : m_home(HomeDirectory::resolve(context.homeArg, QCoreApplication::applicationDirPath())),
      m_claim(m_home, HomeClaim::Use::Work), m_settings(m_home) {
    if (!m_settings.load(QLocale::system()))
        throw DbError(DbError::Kind::Engine, m_settings.errorString());
    m_data = std::make_unique<DataModule>(m_home, m_settings);
    // Only stored mail passwords depend on the key: every other command goes on.
    if (const QString& problem = m_data->passwords().problem(); !problem.isEmpty())
        context.err << QString(StringRes::KeyFileProblemAtStart).arg(problem) << '\n' << Qt::flush;
}

OpenedHome::~OpenedHome() {
    m_data.reset();
    m_settings.saveAtExit();
}

} // namespace tv::cli
