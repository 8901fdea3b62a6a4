// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/cronometro/capsula.h"
#include "core/armazem.h"
#include "core/cronometro.h"
#include "core/instante.h"
#include "core/preferencias.h"

#include <QColor>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace tarvelo {

class Plataforma;

// Drives the presentation timer: starts, pauses and resumes it, ticks four times a second
// while it is active (and never otherwise), hands its text and phase colour to the tray,
// shows the capsule when the preferences allow it, remembers where the capsule was dragged
// and clears an expired count-down 10 seconds after its end.
class ControleCronometro {
public:
    // `defaults` and `plataforma` must outlive the controller.
    ControleCronometro(Armazem& defaults, Plataforma& plataforma);
    ~ControleCronometro();
    ControleCronometro(const ControleCronometro&) = delete;
    ControleCronometro& operator=(const ControleCronometro&) = delete;

    // The timer itself; whoever changes it from outside calls atualizar() after.
    Cronometro cronometro;
    Capsula& capsula() { return capsula_; }
    const Capsula& capsula() const { return capsula_; }
    // The tick: exists exactly while the timer is active.
    const QTimer* relogio() const { return relogio_.get(); }

    std::function<Preferencias()> prefs = [] { return Preferencias{}; };
    // The time for the tray, in the phase's colour (none: the ordinary one); both none
    // remove it.
    std::function<void(const std::optional<QString>&, const std::optional<QColor>&)> mostrarNaBarra =
        [](const std::optional<QString>&, const std::optional<QColor>&) {};
    // The timer's only clock. By default one that neither jumps with the wall clock nor
    // stops while the machine sleeps.
    std::function<Instante()> agora;
    // Keeps the capsule hidden whatever the preference says (the quick pause).
    bool oculto = false;

    // The timer hotkey: pauses, resumes or clears an active timer, or starts a count-down
    // of the preferred length.
    void atalho();
    // Starts afresh (at least one minute).
    void iniciar(ModoCronometro modo, std::int64_t minutos);
    // Carries on a timer handed over by the copy this one replaced, its instants on the same
    // clock (the boot clock is one for every process).
    void retomar(const Cronometro& herdado);
    // Brings tray, capsule and tick up to date; follows every outside change of
    // `cronometro`, `oculto` or the capsule preference.
    void atualizar();

    // How much of the tray icon's ring the timer fills, as of the last atualizar(): the
    // time left of a count-down (all of it once it ran out), the minutes of the current
    // hour of a count-up; 0 when stopped.
    double anel() const { return anel_; }
    static double anel(const Cronometro& cronometro, Instante agora);

    // The tray's colour for a phase; none for the ordinary look.
    static std::optional<QColor> corNaBarra(FaseCronometro fase);

    static constexpr int periodoDoRelogio = 250;
    static constexpr std::string_view chaveOrigem = "origemCronometro";

private:
    void ajustarRelogio();
    std::optional<Ponto> origemGuardada() const;

    Armazem& defaults_;
    Capsula capsula_;
    std::unique_ptr<QTimer> relogio_;
    double anel_ = 0;
    // The text last shown and the whole seconds it stands for.
    QString texto_;
    std::int64_t segundosDoTexto_ = 0;
};

}  // namespace tarvelo
