// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/atalho_global.h"

#include "kit/diario.h"

#include <QCoreApplication>
#include <QTimer>

#include <unordered_map>
#include <utility>

namespace tarvelo {

namespace {

// Ties hotkeys registered with the platform service to their callbacks by number, not by pointer.
// The constructor takes a number, installs the shared handler, enters the hotkey in vivos() and
// tries to register it. A press reaches tratar() with just the number, and both queued presses and
// delayed retries look it up again when they run, so a hotkey gone by then is simply not found.
std::uint32_t proximoNumero = 1;

// The live hotkeys by number. Raw pointers, held weakly: a hotkey leaves before it dies.
std::unordered_map<std::uint32_t, AtalhoGlobal*>& vivos() {
    static std::unordered_map<std::uint32_t, AtalhoGlobal*> registro;
    return registro;
}

AtalhoGlobal* vivo(std::uint32_t numero) {
    const auto it = vivos().find(numero);
    return it == vivos().end() ? nullptr : it->second;
}

void adiarComTimer(std::chrono::milliseconds atraso, std::function<void()> f) {
    // The application object is the timer's context, so without it the retry is dropped.
    if (QCoreApplication::instance() == nullptr) return;
    QTimer::singleShot(atraso, QCoreApplication::instance(), std::move(f));
}

std::uint32_t novoNumero() {
    // 0 marks the spent counter: numbers are never handed out twice.
    if (proximoNumero == 0) return 0;
    // After 4294967295 the unsigned counter wraps to 0, which the check above then keeps
    // returning.
    return proximoNumero++;
}

}  // namespace

AtalhoGlobal::AtalhoGlobal(Atalhos& servico, Qt::Key tecla, Qt::KeyboardModifiers modificadores, QString nome,
                           std::function<void()> aoApertar, Adiar adiar)
    : numero(novoNumero()),
      tecla(std::uint32_t(tecla)),
      modificadores(std::uint32_t(modificadores.toInt())),
      nome(std::move(nome)),
      aoApertar(std::move(aoApertar)),
      servico_(servico),
      adiar_(adiar ? std::move(adiar) : Adiar(adiarComTimer)) {
    if (numero == 0) {
        qCWarning(ravessa::diario, "atalho %s: sem número livre", qUtf8Printable(this->nome));
        return;
    }
    if (!instalarTratador(servico_)) return;
    // Must come before the first attempt: tentarRegistrar() gives up on a hotkey that vivos() does
    // not hold.
    vivos()[numero] = this;
    tentarRegistrar(1);
}

AtalhoGlobal::~AtalhoGlobal() {
    if (registrado_) servico_.desregistrar(numero);
    // The entry is absent when the constructor returned early or desregistrar() has already run.
    if (vivo(numero) == this) vivos().erase(numero);
}

bool AtalhoGlobal::instalarTratador(Atalhos& servico) {
    if (const int status = servico.preparar(); status != 0) {
        qCWarning(ravessa::diario, "atalhos: não instalou o tratador (%d)", status);
        return false;
    }
    servico.aoApertar = &AtalhoGlobal::tratar;
    return true;
}

void AtalhoGlobal::tratar(std::uint32_t numero) {
    if (vivo(numero) == nullptr || QCoreApplication::instance() == nullptr) return;
    // Queued: the press runs after the platform's handler has returned, and only if the
    // hotkey is still registered by then.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [numero] {
            if (AtalhoGlobal* atalho = vivo(numero); atalho != nullptr && atalho->aoApertar) atalho->aoApertar();
        },
        Qt::QueuedConnection);
}

void AtalhoGlobal::tentarRegistrar(int tentativa) {
    tentando_ = false;
    if (vivo(numero) != this || registrado_) return;
    const int status = servico_.registrar(numero, QKeyCombination(Qt::KeyboardModifiers::fromInt(int(modificadores)),
                                                                  Qt::Key(tecla)));
    if (status == 0) {
        registrado_ = true;
        return;
    }
    // Attempts count from 1, so a limit of 3 would mean two retries before the failure is logged.
    if (tentativa >= tentativas) {
        qCWarning(ravessa::diario, "atalho %s: não registrou (%d)", qUtf8Printable(nome), status);
        return;
    }
    tentando_ = true;
    // The retry carries the cycle it began in. If desregistrar() or registrarDeNovo() has run
    // since, ciclo_ differs and the old chain stops instead of running beside a new one.
    adiar_(intervalo, [numero = numero, ciclo = ciclo_, tentativa] {
        AtalhoGlobal* atalho = vivo(numero);
        if (atalho == nullptr || atalho->ciclo_ != ciclo) return;
        atalho->tentarRegistrar(tentativa + 1);
    });
}

void AtalhoGlobal::registrarDeNovo() {
    if (registrado_ || numero == 0) return;
    ++ciclo_;
    // desregistrar() took the hotkey out of the registry, so it goes back in before the attempt.
    vivos()[numero] = this;
    tentarRegistrar(1);
}

void AtalhoGlobal::desregistrar() {
    if (registrado_) servico_.desregistrar(numero);
    registrado_ = false;
    tentando_ = false;
    // Cancels a pending retry even if registrarDeNovo() puts the same number back before it fires.
    ++ciclo_;
    if (vivo(numero) == this) vivos().erase(numero);
}

}  // namespace tarvelo
