// How the core asks the user and tells the user things.
//
// Every rule of the books (checks, refusals, confirmations and the order in
// which they are asked) talks through this interface, so that it can be tested
// without a window. The desktop program implements it with message boxes
// titled with the edition's name; tests use CScriptedPrompt.
#pragma once

#include <deque>
#include <string>
#include <vector>

enum class MsgIcon { None, Stop, Question, Exclamation, Information };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgAnswer { Ok, Cancel, Yes, No };

class IPrompt {
public:
    virtual ~IPrompt() = default;
    // Shows `text` (UTF-8) and returns the button the user chose.
    virtual MsgAnswer Show(const std::string& text, MsgButtons buttons, MsgIcon icon) = 0;

    // Shorthands for the usual forms.
    void Error(const std::string& text) { Show(text, MsgButtons::Ok, MsgIcon::Stop); }
    void Info(const std::string& text) { Show(text, MsgButtons::Ok, MsgIcon::Information); }
    void Warning(const std::string& text) { Show(text, MsgButtons::Ok, MsgIcon::Exclamation); }
    bool AskYesNo(const std::string& text) {
        return Show(text, MsgButtons::YesNo, MsgIcon::Question) == MsgAnswer::Yes;
    }
};

// A prompt that records every message and answers from a queue (then with the
// default: Ok for OK boxes, Yes for questions). For tests and batch tools.
class CScriptedPrompt : public IPrompt {
public:
    struct Message {
        std::string text;
        MsgButtons buttons;
        MsgIcon icon;
    };

    MsgAnswer Show(const std::string& text, MsgButtons buttons, MsgIcon icon) override {
        messages.push_back({text, buttons, icon});
        if (!answers.empty()) {
            MsgAnswer a = answers.front();
            answers.pop_front();
            return a;
        }
        return buttons == MsgButtons::Ok || buttons == MsgButtons::OkCancel ? MsgAnswer::Ok
                                                                            : MsgAnswer::Yes;
    }

    std::vector<Message> messages;
    std::deque<MsgAnswer> answers;
};

// Formats a message with printf-style "%s" and "%d" placeholders filled in
// order from UTF-8 texts (a "%d" takes its argument's text as is).
std::string FormatMessage(const std::string& pattern, const std::vector<std::string>& args);
