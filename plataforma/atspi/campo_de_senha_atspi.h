// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>

struct _AtspiAccessible;
struct _AtspiEventListener;

namespace tarvelo::atspi {

// Whether the widget that has the keyboard focus is a password field, as the application
// reports it over the accessibility bus (role "password text": GTK, Qt and browsers say so).
// Listens to focus changes only while watching; nothing is read from the field itself.
class CampoDeSenhaAtspi {
public:
    CampoDeSenhaAtspi();
    ~CampoDeSenhaAtspi();
    CampoDeSenhaAtspi(const CampoDeSenhaAtspi&) = delete;
    CampoDeSenhaAtspi& operator=(const CampoDeSenhaAtspi&) = delete;

    // Starts listening and looks once for a password field that already has the focus.
    // Without an accessibility bus it logs why, once, and answers false until a later call
    // finds the bus. Does nothing while listening.
    void vigiar();
    void parar();
    // Listening: a focused password field would be recognised.
    bool vigiando() const { return ouvinte_ != nullptr; }

    // Cheap. While true, whether the field still has the focus is asked again at most
    // every half second, so a field whose application went away does not hide keys forever.
    bool senhaEmFoco();

private:
    static void aoEvento(struct _AtspiEvent* evento, void* dados);
    void focou(struct _AtspiAccessible* fonte, bool ganhou);
    void lembrar(struct _AtspiAccessible* fonte);
    void procurarFocoAtual();

    struct _AtspiEventListener* ouvinte_ = nullptr;
    struct _AtspiAccessible* senha_ = nullptr;  // the focused password field, referenced
    QElapsedTimer conferido_;
    bool avisouFalha_ = false;
};

}  // namespace tarvelo::atspi
