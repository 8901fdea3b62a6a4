// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/idioma.h"


#include <QActionGroup>
#include <QMenu>

#include <cctype>

namespace tarvelo {

namespace {

// Turns the stored language codes into one of three interface choices and back, and offers them as
// a checkable submenu. A picked menu item carries its raw value, which is parsed back into a case
// and handed to the callback; storing it is a separate call on the store. The order of these
// strings must match the Caso enum, because a case's number is used as the index here.
constexpr std::array<std::string_view, 3> brutos{"automatico", "portugues", "ingles"};

bool comeca(std::string_view codigo, std::string_view prefixo) {
    if (codigo.size() < prefixo.size()) return false;
    for (std::size_t i = 0; i < prefixo.size(); ++i) {
        // The prefix must be lower case, since only the code is folded: "PT-br" matches "pt". The
        // cast matters because std::tolower is undefined for negative char values.
        if (std::tolower(static_cast<unsigned char>(codigo[i])) != prefixo[i]) return false;
    }
    return true;
}

}  // namespace

std::string_view Idioma::rawValue() const { return brutos[static_cast<std::size_t>(caso_)]; }

std::optional<Idioma> Idioma::deRawValue(std::string_view texto) {
    for (const Idioma i : casos())
        if (i.rawValue() == texto) return i;
    return std::nullopt;
}

Idioma Idioma::atual(const Armazem& defaults) {
    const auto lista = defaults.strings(chave);
    if (!lista || lista->empty()) return automatico;
    const std::string_view primeiro = lista->front();
    if (comeca(primeiro, "pt")) return portugues;
    if (comeca(primeiro, "en")) return ingles;
    return automatico;
}

// Both codes written here read back through atual() as the same case, because it compares just the
// first two letters.
void Idioma::gravar(Armazem& defaults) const {
    switch (caso_) {
    case automatico:
        defaults.remover(chave);
        break;
    case portugues:
        defaults.set(chave, std::vector<std::string>{"pt-BR"});
        break;
    case ingles:
        defaults.set(chave, std::vector<std::string>{"en"});
        break;
    }
}

QString Idioma::traducao(const QStringList& doSistema) const {
    switch (caso_) {
    case portugues:
        return QStringLiteral("pt");
    case ingles:
        return QStringLiteral("en");
    case automatico:
        break;
    }
    // System order decides: "de-DE", "pt-PT", "en-US" gives "pt", since German is passed over and
    // Portuguese comes before English.
    for (const QString& codigo : doSistema) {
        if (codigo.startsWith(QLatin1String("pt"), Qt::CaseInsensitive)) return QStringLiteral("pt");
        if (codigo.startsWith(QLatin1String("en"), Qt::CaseInsensitive)) return QStringLiteral("en");
    }
    return QStringLiteral("en");
}

QMenu* Idioma::itemDeMenu(const QString& titulo, const QString& automaticoTitulo, const Armazem& defaults,
                          std::function<void(Idioma)> aoEscolher, QWidget* pai) {
    // The group is a child of the menu, so deleting the menu frees both; with a null `pai` the
    // caller must delete it.
    auto* menu = new QMenu(titulo, pai);
    auto* grupo = new QActionGroup(menu);
    grupo->setExclusive(true);
    const Idioma emVigor = atual(defaults);
    for (const Idioma i : casos()) {
        const QString nome = i == automatico ? automaticoTitulo
                             : i == portugues ? QStringLiteral("Português")
                                              : QStringLiteral("English");
        QAction* acao = menu->addAction(nome);
        acao->setCheckable(true);
        acao->setChecked(i == emVigor);
        acao->setData(QString::fromLatin1(i.rawValue().data(), qsizetype(i.rawValue().size())));
        grupo->addAction(acao);
    }
    // The callback lives with the submenu: the connection goes when the menu does.
    QObject::connect(menu, &QMenu::triggered, menu, [aoEscolher = std::move(aoEscolher)](QAction* acao) {
        const QString bruto = acao->data().toString();
        if (const auto escolhido = deRawValue(bruto.toStdString())) aoEscolher(*escolhido);
    });
    return menu;
}

// "kill -0" sends no signal and merely tests that the process exists, ten times a second. The
// caller must pass the program's path as $0.
QString Idioma::scriptDeReabrir(qint64 pid) {
    return QStringLiteral("while /bin/kill -0 ") + QString::number(pid) +
           QStringLiteral(" 2>/dev/null; do /bin/sleep 0.1; done; exec \"$0\"");
}

}  // namespace tarvelo
