// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plataforma/atalhos.h"

#include <QKeyCombination>
#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>

namespace tarvelo {

// One system-wide hotkey: registered at once, and retried every second, up to ten
// attempts in all, while another program holds the combination. A press runs `aoApertar`
// on the main thread, after the platform's handler has returned. Every live hotkey is in a
// registry by `numero`, which holds it weakly: its owner keeps it alive, and destroying it
// gives up the combination.
class AtalhoGlobal {
public:
    // Runs `f` once on the main thread after `atraso`. Tests replace it to step through
    // the retries without waiting.
    using Adiar = std::function<void(std::chrono::milliseconds atraso, std::function<void()> f)>;

    static constexpr int tentativas = 10;
    static constexpr std::chrono::milliseconds intervalo{1000};

    // Creates and registers at once. `servico` must outlive the hotkey; `adiar` is a
    // single-shot Qt timer unless given.
    AtalhoGlobal(Atalhos& servico, Qt::Key tecla, Qt::KeyboardModifiers modificadores, QString nome,
                 std::function<void()> aoApertar, Adiar adiar = {});
    ~AtalhoGlobal();
    AtalhoGlobal(const AtalhoGlobal&) = delete;
    AtalhoGlobal& operator=(const AtalhoGlobal&) = delete;

    // Unique within the process and never reused; 0 only once the counter is spent, and
    // then the hotkey is never registered.
    const std::uint32_t numero;
    const std::uint32_t tecla;
    const std::uint32_t modificadores;
    // Used in log lines.
    const QString nome;
    std::function<void()> aoApertar;

    bool registrado() const { return registrado_; }
    // A retry is waiting.
    bool tentando() const { return tentando_; }

    // Registers again after desregistrar(), starting over at the first attempt; does
    // nothing while registered.
    void registrarDeNovo();
    // Gives the combination up and leaves the registry; a waiting retry then does nothing.
    void desregistrar();

private:
    static bool instalarTratador(Atalhos& servico);
    static void tratar(std::uint32_t numero);
    void tentarRegistrar(int tentativa);

    Atalhos& servico_;
    Adiar adiar_;
    bool registrado_ = false;
    bool tentando_ = false;
    // Each registration cycle has its own chain of retries: one from an earlier cycle,
    // still waiting when the hotkey was unregistered and registered again, stops.
    std::uint64_t ciclo_ = 0;
};

}  // namespace tarvelo
