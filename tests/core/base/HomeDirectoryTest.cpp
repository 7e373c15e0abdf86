/*
 * Checks how HomeDirectory picks the home folder, builds file paths inside it and creates its
 * folders. EnvironmentVariable sets or clears an environment variable for the length of a scope
 * and restores the old state afterwards. This way each case of the precedence test sees exactly
 * the variables it names.
 */
#include "core/base/HomeDirectory.h"

#include "core/base/FileError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tv;

namespace {

// Sets an environment variable for one test and puts the old value back.
class EnvironmentVariable {
  public:
    // The earlier state, set or not, is saved before the change; a null value clears the variable.
    EnvironmentVariable(const char* name, const QString& value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name)) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value.toUtf8());
    }
    ~EnvironmentVariable() {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

  private:
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

} // namespace

TEST(HomeDirectoryTest, ResolvesInOrderOfPrecedence) {
    QTemporaryDir root;
    const QString argument = root.filePath("argument");
    const QString environment = root.filePath("environment");
    const QString bareExe = root.filePath("bare");
    const QString portableData = root.filePath("portable-data");
    const QString portableIni = root.filePath("portable-ini");
    QDir().mkpath(bareExe);
    QDir().mkpath(portableData + "/Data");
    QDir().mkpath(portableIni);
    QFile ini(portableIni + "/Tallyvane.INI");
    ini.open(QIODevice::WriteOnly);
    ini.close();
    // XDG_DATA_HOME points into the temporary folder, so the last fallback lands in
    // userdata/Tallyvane there.
    const EnvironmentVariable userData("XDG_DATA_HOME", root.filePath("userdata"));

    struct Case {
        QString argument;
        QString environment;
        QString executableDir;
        QString home;
    };
    // Precedence runs argument, then TALLYVANE_HOME, then the executable's folder when it holds a
    // Data folder or a Tallyvane.INI; bare has neither, so it falls through to the user data
    // folder.
    for (const Case& c : {Case{argument, environment, portableData, argument},
                          Case{{}, environment, portableData, environment},
                          Case{{}, {}, portableData, portableData}, Case{{}, {}, portableIni, portableIni},
                          Case{{}, {}, bareExe, root.filePath("userdata/Tallyvane")}}) {
        // The variable is set for one case and restored when the iteration ends; a case with no
        // environment value clears it.
        const EnvironmentVariable home("TALLYVANE_HOME", c.environment);
        EXPECT_EQ(HomeDirectory::resolve(c.argument, c.executableDir).path(), c.home);
    }
}

TEST(HomeDirectoryTest, DesktopFilesStayInsideHomeAndSpareTheSettingsFile) {
    const HomeDirectory home("/opt/tv");
    EXPECT_EQ(home.desktopFile("Morning"), "/opt/tv/Morning.INI");
    // Slashes become underscores so a name cannot leave the home, and .. alone gets a leading
    // underscore; tallyvane must not give the settings file's path in any letter case.
    EXPECT_EQ(home.desktopFile("../../etc/passwd"), "/opt/tv/.._.._etc_passwd.INI");
    EXPECT_EQ(home.desktopFile(".."), "/opt/tv/_...INI");
    EXPECT_NE(home.desktopFile("tallyvane").compare(home.settingsFile(), Qt::CaseInsensitive), 0);
}

TEST(HomeDirectoryTest, EnsureFoldersCreatesThemOrSaysWhichFailed) {
    QTemporaryDir root;
    const HomeDirectory home(root.filePath("deep/home"));
    ASSERT_NO_THROW(home.ensureFolders());
    for (const QString& folder : {home.dataDir(), home.attachmentsDir(), home.logsDir()})
        EXPECT_TRUE(QDir(folder).exists()) << folder.toStdString();

    QFile blocker(root.filePath("file"));
    blocker.open(QIODevice::WriteOnly);
    blocker.close();
    // The home path is an existing file, so its folders cannot be made and the FileError must name
    // the data folder.
    const HomeDirectory blocked(root.filePath("file"));
    try {
        blocked.ensureFolders();
        ADD_FAILURE() << "made folders below a file";
    } catch (const FileError& e) {
        EXPECT_TRUE(e.message().contains(blocked.dataDir())) << e.what();
    }
}
