// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QToolButton>

#include <functional>

namespace tarvelo {

// A button that reports the pointer coming and going, so its owner can show a tip of its
// own. It never takes the focus, and Qt's own tooltip stays away: the text is kept as the
// tooltip only for the owner's tip and for accessibility.
class BotaoComDica final : public QToolButton {
public:
    explicit BotaoComDica(QWidget* pai = nullptr);

    std::function<void()> aoEntrar = [] {};
    std::function<void()> aoSairDoBotao = [] {};

protected:
    bool event(QEvent* evento) override;
    void enterEvent(QEnterEvent* evento) override;
    void leaveEvent(QEvent* evento) override;
};

}  // namespace tarvelo
