// Message boxes: the desktop form of IPrompt. Every box carries the edition's
// name as its title and the icon the caller asks for.
#pragma once

#include "store/prompt.h"

#include <string>

class QWidget;

class CMessageBox : public IPrompt {
public:
    explicit CMessageBox(std::string title, QWidget* parent = nullptr)
        : m_title(std::move(title)), m_parent(parent) {}

    void SetTitle(std::string title) { m_title = std::move(title); }
    const std::string& title() const { return m_title; }
    void SetParent(QWidget* parent) { m_parent = parent; }

    MsgAnswer Show(const std::string& text, MsgButtons buttons, MsgIcon icon) override;

private:
    std::string m_title;
    QWidget* m_parent;
};
