// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
// The delegate's global hotkeys: its own two (the highlight and the quick pause) and each
// feature's, the order they are registered in, and letting them go around a relaunch.
#include "app/app_delegate.h"

#include "plataforma/plataforma.h"

#include <QKeySequence>

#include <algorithm>
#include <array>
#include <utility>

namespace tarvelo {

namespace {

// The drawing's comes last: taking it may fail while another program holds the keyboard,
// and the others must not wait for that.
constexpr std::array ordemDeRegistro{Qt::Key_L, Qt::Key_T, Qt::Key_Y, Qt::Key_H, Qt::Key_Z, Qt::Key_R};
// The order the menu, the report and the welcome window name them in.
constexpr std::array ordemDeLeitura{Qt::Key_L, Qt::Key_R, Qt::Key_T, Qt::Key_Y, Qt::Key_H, Qt::Key_Z};

template <std::size_t N>
std::size_t posicao(const std::array<Qt::Key, N>& ordem, int tecla) {
    return std::size_t(std::find(ordem.begin(), ordem.end(), Qt::Key(tecla)) - ordem.begin());
}

}  // namespace

QString AppDelegate::nomeDoAtalho(Qt::Key tecla) {
    // Qt would write "Meta+Ctrl+Alt+L"; the keystroke balloon, the welcome window and the
    // documents write Ctrl, Alt, Shift, Super in that order, and so does every other place.
    static constexpr std::array<std::pair<Qt::KeyboardModifier, const char*>, 4> ordem{{
        {Qt::ControlModifier, "Ctrl+"},
        {Qt::AltModifier, "Alt+"},
        {Qt::ShiftModifier, "Shift+"},
        {Qt::MetaModifier, "Super+"},
    }};
    QString nome;
    for (const auto& [modificador, texto] : ordem) {
        if (modificadoresDosAtalhos.testFlag(modificador)) nome += QLatin1String(texto);
    }
    return nome + QKeySequence(tecla).toString(QKeySequence::PortableText);
}

std::unique_ptr<AtalhoGlobal> AppDelegate::criarAtalho(Qt::Key tecla, std::function<void()> aoApertar) {
    // The hotkeys die with the delegate, and a press is looked up when it runs: the
    // callbacks never outlive what they call.
    return std::make_unique<AtalhoGlobal>(plataforma_.atalhos(), tecla, modificadoresDosAtalhos, nomeDoAtalho(tecla),
                                          std::move(aoApertar));
}

void AppDelegate::registrarAtalhos() {
    std::vector<Recurso::Atalho> definicoes{
        {Qt::Key_L,
         [this] {
             const Ponto p = cursor();
             receber(Alternar{p.x, p.y});
         }},
        {Qt::Key_H, [this] { pausaRapida(); }},
    };
    for (const std::unique_ptr<Recurso>& recurso : recursos_) {
        for (Recurso::Atalho& atalho : recurso->atalhos()) definicoes.push_back(std::move(atalho));
    }
    std::stable_sort(definicoes.begin(), definicoes.end(), [](const Recurso::Atalho& a, const Recurso::Atalho& b) {
        return posicao(ordemDeRegistro, a.tecla) < posicao(ordemDeRegistro, b.tecla);
    });
    atalhos_.clear();
    for (Recurso::Atalho& d : definicoes) atalhos_.push_back(criarAtalho(d.tecla, std::move(d.aoApertar)));
    std::stable_sort(atalhos_.begin(), atalhos_.end(), [](const auto& a, const auto& b) {
        return posicao(ordemDeLeitura, a->tecla) < posicao(ordemDeLeitura, b->tecla);
    });
}

std::vector<const AtalhoGlobal*> AppDelegate::atalhos() const {
    std::vector<const AtalhoGlobal*> presentes;
    for (const std::unique_ptr<AtalhoGlobal>& atalho : atalhos_) presentes.push_back(atalho.get());
    return presentes;
}

void AppDelegate::antesDeReabrir() {
    for (const std::unique_ptr<AtalhoGlobal>& atalho : atalhos_) atalho->desregistrar();
}

void AppDelegate::depoisDeFalharAoReabrir() {
    for (const std::unique_ptr<AtalhoGlobal>& atalho : atalhos_) atalho->registrarDeNovo();
}

QJsonArray AppDelegate::relatorioDosAtalhos() const {
    QJsonArray lista;
    for (const AtalhoGlobal* atalho : atalhos()) {
        lista.append(QJsonObject{
            {QStringLiteral("tecla"), QKeySequence(Qt::Key(atalho->tecla)).toString(QKeySequence::PortableText)},
            {QStringLiteral("nome"), atalho->nome},
            {QStringLiteral("registrado"), atalho->registrado()},
        });
    }
    return lista;
}

}  // namespace tarvelo
