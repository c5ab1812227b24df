// vekvbs FILE.vbs: runs a VBScript file with the translator and runtime the
// pages use; vekvbs --js FILE.vbs prints the JavaScript it becomes. MsgBox and WScript.Echo print
// to standard output, InputBox reads a line from standard input, a script error prints its line and
// reason to standard error and ends with exit code 1.

#include "store/codepage.h"
#include "vbscript/vbs_translator.h"

#include <QCoreApplication>
#include <QFile>
#include <QJSEngine>
#include <QObject>
#include <QStringDecoder>

#include <cstdio>
#include <iostream>
#include <string>

class CVbsConsoleHost : public QObject {
    Q_OBJECT
public:
    bool failed = false;

    Q_INVOKABLE void echo(const QString& text) { Print(text); }

    Q_INVOKABLE int msgBox(const QString& text, int buttons, const QString&) {
        Print(text);
        switch (buttons & 7) {
        case 2:
            return 3; // Abort
        case 3:
        case 4:
            return 6; // Yes
        case 5:
            return 4; // Retry
        default:
            return 1; // OK
        }
    }

    Q_INVOKABLE QJSValue inputBox(const QString& prompt, const QString&, const QString&) {
        Print(prompt);
        std::string line;
        if (!std::getline(std::cin, line))
            return QJSValue(QJSValue::NullValue);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        return QJSValue(QString::fromStdString(line));
    }

    // Eval, Execute and ExecuteGlobal.
    Q_INVOKABLE QString translate(int kind, const QString& code) {
        return QString::fromStdString(VbsTranslateDynamic(code.toStdString(), kind));
    }

    Q_INVOKABLE void scriptError(int line, int number, const QString& description) {
        std::fflush(stdout);
        std::fprintf(stderr, "Строка %d: ошибка %d: %s\n", line, number,
                     description.toUtf8().constData());
        failed = true;
    }

private:
    static void Print(const QString& text) {
        QByteArray bytes = text.toUtf8();
        std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
        std::fputc('\n', stdout);
    }
};

// Script files are UTF-8 or, as Windows editors write them, Windows-1251.
static std::string ScriptText(const QByteArray& bytes) {
    QByteArray body = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(body);
    if (!utf8.hasError())
        return text.toStdString();
    return AnsiToUtf8(std::string_view(body.constData(), static_cast<size_t>(body.size())));
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bool printJs = argc == 3 && std::string(argv[1]) == "--js";
    if (argc != 2 && !printJs) {
        std::fprintf(stderr, "usage: vekvbs [--js] FILE.vbs\n");
        return 2;
    }
    const char* path = argv[argc - 1];
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "vekvbs: cannot read %s\n", path);
        return 2;
    }
    CVbsTranslation translation = VbsTranslateScript(ScriptText(file.readAll()));
    if (!translation.ok) {
        std::fprintf(stderr, "Строка %d: ошибка %d: %s\n", translation.error.line,
                     translation.error.number, translation.error.message.c_str());
        return 1;
    }
    if (printJs) {
        std::fwrite(translation.js.data(), 1, translation.js.size(), stdout);
        return 0;
    }
    QJSEngine engine;
    CVbsConsoleHost host;
    engine.globalObject().setProperty("__vekHost", engine.newQObject(&host));
    QJSEngine::setObjectOwnership(&host, QJSEngine::CppOwnership);
    QJSValue result = engine.evaluate(QString::fromStdString(VbsRuntime()), "vbs_runtime");
    if (result.isError()) {
        std::fprintf(stderr, "vekvbs: runtime: %s\n", result.toString().toUtf8().constData());
        return 3;
    }
    // WScript.Quit ends the script by throwing the runtime's QUIT marker.
    QString program = "try{\n" + QString::fromStdString(translation.js) +
                      "}catch(e){if(e===__vbs.QUIT)__vbs.quitCode=e.code;else throw e;}";
    result = engine.evaluate(program, QString::fromLocal8Bit(path));
    if (result.isError()) {
        std::fprintf(stderr, "vekvbs: %s\n", result.toString().toUtf8().constData());
        return 3;
    }
    // The script ends: the objects its variables hold let go (Class_Terminate).
    engine.evaluate("__vbs.end()");
    std::fflush(stdout);
    if (host.failed)
        return 1;
    QJSValue quit = engine.globalObject().property("__vbs").property("quitCode");
    return quit.isNumber() ? quit.toInt() : 0;
}

#include "vekvbs.moc"
