// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "plataforma/gnome/atalhos_gnome.h"

#include "core/mensagem_gnome.h"
#include "plataforma/gnome/extensao_gnome.h"

namespace tarvelo::gnome {

namespace {

// Turns a Qt key combination into the accelerator text the Shell takes and registers it through
// the shared ExtensaoGnome. Modifiers and key are converted apart and joined by acelerador, and
// the outcome comes back as a code in which 0 means success. Without a connection to the
// extension, preparar and registrar both give semConexao.
Modificadores modificadores(Qt::KeyboardModifiers qt) {
    Modificadores m;
    if (qt & Qt::ControlModifier) m |= Modificadores::control;
    if (qt & Qt::AltModifier) m |= Modificadores::option;
    if (qt & Qt::ShiftModifier) m |= Modificadores::shift;
    if (qt & Qt::MetaModifier) m |= Modificadores::command;
    return m;
}

char32_t tecla(Qt::Key k) {
    if (k == Qt::Key_Escape) return 27;
    // Qt's codes for printable ASCII keys are their upper-case characters.
    if (k >= 0x20 && k < 0x7f) return char32_t(k);
    // Keys without a printable character end here, such as Qt::Key_F1, whose code lies far above
    // 0x7f.
    return 0;
}

}  // namespace

AtalhosGnome::AtalhosGnome(std::shared_ptr<ExtensaoGnome> extensao) : extensao_(std::move(extensao)) {}

AtalhosGnome::~AtalhosGnome() = default;

int AtalhosGnome::preparar() { return extensao_->conectada() ? 0 : semConexao; }

int AtalhosGnome::registrar(std::uint32_t numero, QKeyCombination combinacao) {
    // The number's earlier combination goes first, so a failure below leaves the number with none
    // instead of the old one.
    desregistrar(numero);
    const std::optional<std::string> texto = acelerador(modificadores(combinacao.keyboardModifiers()),
                                                        tecla(combinacao.key()));
    if (!texto) return semTecla;
    switch (extensao_->registrar(numero, QString::fromStdString(*texto))) {
        case ExtensaoGnome::Registro::feito: return 0;
        case ExtensaoGnome::Registro::ocupado: return ocupada;
        case ExtensaoGnome::Registro::semExtensao: return semConexao;
    }
    return semConexao;
}

void AtalhosGnome::desregistrar(std::uint32_t numero) { extensao_->desregistrar(numero); }

}  // namespace tarvelo::gnome
