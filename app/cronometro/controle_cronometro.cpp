// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cronometro/controle_cronometro.h"

#include "prefs/diario.h"

#include <cmath>
#include <ctime>
#include <vector>

namespace tarvelo {

namespace {

// Monotonic, so setting the wall clock (by hand or by NTP) during a talk does not make the
// timer jump or freeze; and it counts the time the machine slept, as a wall clock would.
Instante relogioDoSistema() {
    timespec t{};
    clock_gettime(CLOCK_BOOTTIME, &t);
    return Instante{double(t.tv_sec) + double(t.tv_nsec) / 1e9};
}

}  // namespace

ControleCronometro::ControleCronometro(Armazem& defaults, Plataforma& plataforma)
    : agora(relogioDoSistema), defaults_(defaults), capsula_(plataforma) {
    capsula_.aoClicar = [this] {
        cronometro.pausarOuContinuar(agora());
        atualizar();
    };
    capsula_.aoMover = [this](Ponto origem) {
        defaults_.set(chaveOrigem, std::vector<double>{origem.x, origem.y});
    };
}

ControleCronometro::~ControleCronometro() = default;

void ControleCronometro::atalho() {
    if (cronometro.ativo) {
        cronometro.pausarOuContinuar(agora());
        atualizar();
        return;
    }
    iniciar(ModoCronometro::regressivo, prefs().minutosCronometro);
}

void ControleCronometro::iniciar(ModoCronometro modo, std::int64_t minutos) {
    cronometro.iniciar(modo, minutos, agora());
    qCInfo(diario, "cronômetro iniciado");
    atualizar();
}

void ControleCronometro::retomar(const Cronometro& herdado) {
    cronometro = herdado;
    qCInfo(diario, "cronômetro retomado");
    atualizar();
}

void ControleCronometro::atualizar() {
    const Instante t = agora();
    if (cronometro.deveSumir(t)) cronometro.parar();
    if (cronometro.ativo) {
        // Three ticks out of four show the same second: its text is reused, not formatted again.
        const std::int64_t segundos = cronometro.segundosMostrados(t);
        if (texto_.isNull() || segundos != segundosDoTexto_) {
            texto_ = QString::fromStdString(cronometro.texto(t));
            segundosDoTexto_ = segundos;
        }
        const QString& texto = texto_;
        const FaseCronometro fase = cronometro.fase(t);
        anel_ = anel(cronometro, t);
        capsula_.atualizar(texto, fase);
        if (prefs().cronometroNaTela && !oculto) {
            // The stored place only matters to a capsule that is about to appear.
            if (!capsula_.janela().isVisible()) capsula_.mostrar(origemGuardada());
        } else {
            capsula_.janela().hide();
        }
        mostrarNaBarra(texto, corNaBarra(fase));
    } else {
        anel_ = 0;
        capsula_.janela().hide();
        mostrarNaBarra(std::nullopt, std::nullopt);
    }
    ajustarRelogio();
}

void ControleCronometro::ajustarRelogio() {
    if (cronometro.ativo) {
        if (relogio_) return;
        relogio_ = std::make_unique<QTimer>();
        relogio_->setInterval(periodoDoRelogio);
        QObject::connect(relogio_.get(), &QTimer::timeout, [this] { atualizar(); });
        relogio_->start();
    } else if (relogio_) {
        relogio_->stop();
        // The tick itself may be what brought us here: it cannot be deleted under its signal.
        relogio_.release()->deleteLater();
    }
}

std::optional<Ponto> ControleCronometro::origemGuardada() const {
    const std::optional<std::vector<double>> numeros = defaults_.numeros(chaveOrigem);
    if (!numeros || numeros->size() != 2) return std::nullopt;
    return Ponto{(*numeros)[0], (*numeros)[1]};
}

double ControleCronometro::anel(const Cronometro& cronometro, Instante agora) {
    if (!cronometro.ativo) return 0;
    if (cronometro.modo == ModoCronometro::progressivo) {
        constexpr double hora = 3600;
        return std::fmod(cronometro.decorrido(agora), hora) / hora;
    }
    if (cronometro.esgotado(agora)) return 1;
    return std::clamp(cronometro.mostrado(agora) / cronometro.duracao, 0.0, 1.0);
}

std::optional<QColor> ControleCronometro::corNaBarra(FaseCronometro fase) {
    if (fase == FaseCronometro::normal) return std::nullopt;
    return VistaCapsula::corDoTexto(fase);
}

}  // namespace tarvelo
