// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The start-up lists only the faces that the window's font resolves to
// (window_faces_fontconfig.cpp). Under each user configuration below the window,
// its context menus and the fatal-error box are drawn twice, by
// ui_window_faces_probe, with and without that restriction: both must be
// pixel-identical and in the face that the row names. Each family listed with
// the restriction is listed whole, with every face it has without it: a face
// missing that the window does not draw (a bold, an italic) leaves the drawings
// alike. Each configuration is a private fontconfig file (FONTCONFIG_FILE:
// Debian's rules and the row's font folders) and the user's own rules in a
// private XDG_CONFIG_HOME, as fontconfig reads them from
// ~/.config/fontconfig/fonts.conf.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <fontconfig/fontconfig.h>

namespace {

// The folder that holds the faces of a family on this machine (Debian 12 and 13
// put Liberation in different folders), from the machine's configuration.
QString folderOf(const char *family)
{
    QString folder;
    FcConfig *config = FcInitLoadConfigAndFonts();
    FcPattern *pattern =
        FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, family, static_cast<char *>(nullptr));
    FcObjectSet *objects = FcObjectSetBuild(FC_FILE, static_cast<char *>(nullptr));
    if (config != nullptr && pattern != nullptr && objects != nullptr) {
        if (FcFontSet *faces = FcFontList(config, pattern, objects)) {
            FcChar8 *file = nullptr;
            if (faces->nfont > 0 &&
                FcPatternGetString(faces->fonts[0], FC_FILE, 0, &file) == FcResultMatch)
                folder = QFileInfo(QFile::decodeName(reinterpret_cast<const char *>(file)))
                             .absolutePath();
            FcFontSetDestroy(faces);
        }
    }
    if (objects != nullptr)
        FcObjectSetDestroy(objects);
    if (pattern != nullptr)
        FcPatternDestroy(pattern);
    if (config != nullptr)
        FcConfigDestroy(config);
    return folder;
}

bool writeFile(const QString &path, const QString &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0;
}

QString fontconfigFile(const QString &rules)
{
    return QStringLiteral("<?xml version=\"1.0\"?>\n"
                          "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                          "<fontconfig>\n%1</fontconfig>\n")
        .arg(rules);
}

struct Run
{
    QString outcome;
    QString face;
    // The faces listed to Qt ("FILE INDEX"), under each of their family names.
    QMap<QString, QStringList> families;
};

// Runs the probe in `out` and reads what it printed.
bool probe(const QProcessEnvironment &environment, const QString &mode, const QString &out,
           Run &run)
{
    QDir().mkpath(out);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(TAMRELO_WINDOW_FACES_PROBE), {mode, out});
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        qWarning("%s", process.readAllStandardError().constData());
        return false;
    }
    for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
        if (line.startsWith("outcome: "))
            run.outcome = QString::fromUtf8(line.mid(9));
        else if (line.startsWith("face: "))
            run.face = QString::fromUtf8(line.mid(6));
        else if (line.startsWith("listed: ")) {
            const QStringList fields = QString::fromUtf8(line.mid(8)).split(u'\t');
            for (qsizetype i = 2; i < fields.size(); ++i)
                run.families[fields[i]].append(fields[0] + u' ' + fields[1]);
        }
    }
    for (QStringList &faces : run.families)
        faces.sort();
    return true;
}

} // namespace

class WindowFacesTest : public QObject
{
    Q_OBJECT

private slots:
    void drawnAlikeWithAndWithoutTheRestriction_data()
    {
        QTest::addColumn<QStringList>("folders"); // empty: the machine's configuration
        QTest::addColumn<QString>("userRules");
        QTest::addColumn<QString>("face");
        QTest::addColumn<QString>("outcome");
        const QString liberation = folderOf("Liberation Serif");
        const QString dejavu = folderOf("DejaVu Serif");
        const QStringList both{liberation, dejavu};
        QTest::addRow("the machine's configuration")
            << QStringList() << QString() << "Liberation Serif"
            << "restricted";
        QTest::addRow("no user rules") << both << QString() << "Liberation Serif"
                                       << "restricted";
        QTest::addRow("(a) a strong alias of Times New Roman to DejaVu Serif")
            << both
            << "<alias binding=\"strong\"><family>Times New Roman</family>"
               "<prefer><family>DejaVu Serif</family></prefer></alias>"
            << "DejaVu Serif"
            << "restricted";
        // A weak alias comes after the metric alias, which binds strongly.
        QTest::addRow("(a) a weak alias of Times New Roman to DejaVu Serif")
            << both
            << "<alias><family>Times New Roman</family>"
               "<prefer><family>DejaVu Serif</family></prefer></alias>"
            << "Liberation Serif"
            << "restricted";
        QTest::addRow("(a) Times New Roman made DejaVu Serif by a rule")
            << both
            << "<match><test name=\"family\"><string>Times New Roman</string></test>"
               "<edit name=\"family\" mode=\"assign\" binding=\"strong\">"
               "<string>DejaVu Serif</string></edit></match>"
            << "DejaVu Serif"
            << "restricted";
        QTest::addRow("(b) Liberation Serif rejected")
            << both
            << "<selectfont><rejectfont><pattern><patelt name=\"family\">"
               "<string>Liberation Serif</string></patelt></pattern></rejectfont></selectfont>"
            << "DejaVu Serif"
            << "restricted";
        QTest::addRow("(c) antialiasing off")
            << both
            << "<match target=\"font\"><edit name=\"antialias\" mode=\"assign\">"
               "<bool>false</bool></edit></match>"
            << "Liberation Serif"
            << "restricted";
        QTest::addRow("(c) full hinting, subpixel order BGR")
            << both
            << "<match target=\"font\"><edit name=\"hintstyle\" mode=\"assign\">"
               "<const>hintfull</const></edit><edit name=\"rgba\" mode=\"assign\">"
               "<const>bgr</const></edit></match>"
            << "Liberation Serif"
            << "restricted";
        QTest::addRow("(d) a set without Liberation Serif")
            << QStringList{dejavu} << QString() << "DejaVu Serif"
            << "restricted";
        // The face drawn writes no Cyrillic: Qt takes those letters from other
        // faces, so every face is listed.
        QTest::addRow("(a) a strong alias of Times New Roman to a face without Cyrillic")
            << both
            << "<alias binding=\"strong\"><family>Times New Roman</family>"
               "<prefer><family>DejaVu Math TeX Gyre</family></prefer></alias>"
            << "DejaVu Math TeX Gyre"
            << "unrestricted";
        // No face writes Bulgarian: every face is listed, as without the restriction.
        QTest::addRow("no face writes Bulgarian")
            << both
            << "<selectfont><rejectfont><pattern><patelt name=\"lang\">"
               "<string>bg</string></patelt></pattern></rejectfont></selectfont>"
            << "DejaVu Math TeX Gyre"
            << "unrestricted";
    }

    void drawnAlikeWithAndWithoutTheRestriction()
    {
        QFETCH(QStringList, folders);
        QFETCH(QString, userRules);
        QFETCH(QString, face);
        QFETCH(QString, outcome);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                           dir.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), dir.filePath(QStringLiteral("cache")));
        environment.remove(QStringLiteral("FONTCONFIG_FILE"));
        environment.remove(QStringLiteral("FONTCONFIG_PATH"));
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("config/fontconfig"))));
        if (!folders.isEmpty()) {
            QString rules =
                QStringLiteral("<include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n"
                               "<cachedir>%1</cachedir>\n")
                    .arg(dir.filePath(QStringLiteral("fontconfig-cache")));
            for (const QString &folder : std::as_const(folders)) {
                QVERIFY2(!folder.isEmpty() && QDir(folder).exists(),
                         "Liberation Serif and DejaVu Serif are installed");
                rules += QStringLiteral("<dir>%1</dir>\n").arg(folder);
            }
            const QString file = dir.filePath(QStringLiteral("fonts.conf"));
            QVERIFY(writeFile(file, fontconfigFile(rules)));
            environment.insert(QStringLiteral("FONTCONFIG_FILE"), file);
        }
        if (!userRules.isEmpty())
            QVERIFY(writeFile(dir.filePath(QStringLiteral("config/fontconfig/fonts.conf")),
                              fontconfigFile(userRules)));

        Run restricted;
        Run unrestricted;
        QVERIFY(probe(environment, QStringLiteral("restricted"),
                      dir.filePath(QStringLiteral("with")), restricted));
        QVERIFY(probe(environment, QStringLiteral("unrestricted"),
                      dir.filePath(QStringLiteral("without")), unrestricted));
        QCOMPARE(unrestricted.face, face);
        QCOMPARE(restricted.face, face);
        QCOMPARE(restricted.outcome, outcome);
        QVERIFY(restricted.families.contains(face));
        for (auto family = restricted.families.cbegin(); family != restricted.families.cend();
             ++family) {
            const QStringList every = unrestricted.families.value(family.key());
            QStringList missing;
            for (const QString &file : every)
                if (!family.value().contains(file))
                    missing.append(file);
            QVERIFY2(missing.isEmpty(), qPrintable(family.key() + QStringLiteral(" without ") +
                                                   missing.join(QStringLiteral(", "))));
            QVERIFY2(family.value() == every, qPrintable(family.key()));
        }
        for (const char *name : {"window.png", "menu-box.png", "menu-box-scroll.png",
                                 "menu-list-scroll.png", "fatal.png"}) {
            const QImage with(dir.filePath(QStringLiteral("with/") + QLatin1String(name)));
            const QImage without(dir.filePath(QStringLiteral("without/") + QLatin1String(name)));
            QVERIFY2(!with.isNull() && !without.isNull(), name);
            QVERIFY2(with == without, name);
        }
    }
};

QTEST_GUILESS_MAIN(WindowFacesTest)
#include "window_faces_test.moc"
