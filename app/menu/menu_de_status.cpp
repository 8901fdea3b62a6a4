// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/menu/menu_de_status.h"

#include "app/app_delegate.h"
#include "app/menu/alvo.h"
#include "app/textos_dos_servicos.h"
#include "kit/idioma.h"
#include "kit/placa_de_menu.h"
#include "kit/suporte.h"
#include "plataforma/coordenadas.h"

#include <QActionGroup>
#include <QJsonArray>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidgetAction>

namespace tarvelo::Menu {

namespace {

// Turns the ordered rows of a snapshot into a QMenu tree and can describe the open tree again as
// JSON. montar() points the shared target at the delegate, then construir() hands the rows to
// adicionar(), which builds each level and calls itself for submenus. A chosen row goes back
// through Alvo::compartilhado(). The dynamic properties named here tie both directions together:
// building stores the undecorated title and the hotkey text on the actions, and itensDe() and
// tituloDe() read them back. The hidden quit is found by its object name, so that name must be the
// same where it is set and where it is searched.
const char* const propriedadeTitulo = "tarvelo.titulo";
const char* const propriedadeTecla = "tarvelo.tecla";
const char* const nomeDoSairOculto = "tarvelo.sairOculto";

QString qs(const std::string& s) { return QString::fromStdString(s); }

QString texto(const Pacote& pacote, std::string_view chave) { return qs(pacote.traduzir(chave)); }

// Ctrl+Q pressed in any open level triggers the root's hidden quit.
bool sairPeloTeclado(QWidget* nivel, const QKeyEvent* evento) {
    // The whole combination is compared, so Ctrl+Shift+Q does not count as Ctrl+Q.
    if (evento->keyCombination() != QKeyCombination(Qt::ControlModifier, Qt::Key_Q)) return false;
    // Climbs from the level that has the keyboard through parents that are menus, so from a
    // submenu of a submenu it takes two steps. This relies on every submenu being created with its
    // parent menu as parent widget.
    QWidget* raiz = nivel;
    while (qobject_cast<QMenu*>(raiz->parentWidget()) != nullptr) raiz = raiz->parentWidget();
    // Only direct children are searched, as the hidden row's action is owned by the root itself.
    // Without such a row the key is reported as unhandled and takes its usual way.
    auto* sair = raiz->findChild<QAction*>(QLatin1String(nomeDoSairOculto), Qt::FindDirectChildrenOnly);
    if (sair == nullptr) return false;
    sair->trigger();
    return true;
}

// The same for a submenu the kit builds, which is a plain QMenu.
class SairComCtrlQ final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        auto* nivel = qobject_cast<QWidget*>(alvo);
        // True swallows the key press, so the watched menu never sees a Ctrl+Q that was answered.
        // Everything else passes through, and the type is tested before the cast to QKeyEvent.
        return evento->type() == QEvent::KeyPress && nivel != nullptr &&
               sairPeloTeclado(nivel, static_cast<QKeyEvent*>(evento));
    }
};

QJsonArray quadro(const QRect& global) {
    const Retangulo r = coordenadas::paraCore(QRectF(global));
    return {r.x, r.y, r.largura, r.altura};
}

void adicionar(QMenu& menu, const std::vector<Linha>& linhas, const std::function<void(QMenu&)>& servicos);

QAction* acaoDoItem(QMenu& menu, const Linha& l) {
    // The order of the edits matters: ampersands are doubled first, then the indentation goes in
    // front, and the tab with the hotkey comes last. A row "A & B" with recuo 1 becomes two en
    // spaces followed by "A && B".
    QString texto = qs(l.titulo);
    // '&' would otherwise be taken as a mnemonic marker.
    texto.replace(QLatin1Char('&'), QStringLiteral("&&"));
    // Indentation as leading space, one em per level.
    texto.prepend(QString(l.recuo * 2, QChar(0x2002)));
    const QString tecla = l.tecla ? textoDaTecla(*l.tecla) : QString();
    // Shown in the shortcut column only: a real shortcut would act inside the open menu.
    if (!tecla.isEmpty()) texto += QLatin1Char('\t') + tecla;
    auto* acao = new QAction(texto, &menu);
    // The action's text now carries indentation, doubled ampersands and perhaps a hotkey, so the
    // plain title is kept apart for tituloDe().
    acao->setProperty(propriedadeTitulo, qs(l.titulo));
    if (!tecla.isEmpty()) acao->setProperty(propriedadeTecla, tecla);
    acao->setData(qs(l.objeto));
    acao->setEnabled(l.habilitado);
    // An absent mark leaves the row without any check box, while false gives it an empty one.
    if (l.marca) {
        acao->setCheckable(true);
        acao->setChecked(*l.marca);
    }
    if (l.bolinha) acao->setIcon(bolinha(*l.bolinha));
    // The action and its argument are captured by value: montar() passes a temporary vector of
    // rows, which is gone long before the user chooses one.
    if (l.acao != Acao::nenhuma) {
        QObject::connect(acao, &QAction::triggered, &Alvo::compartilhado(),
                         [tipo = l.acao, objeto = l.objeto] { Alvo::compartilhado().executar(tipo, objeto); });
    }
    menu.addAction(acao);
    return acao;
}

void adicionarTopo(QMenu& menu, const Linha& l) {
    QWidgetAction* topo = PlacaDeMenu::topo(qs(l.titulo), l.marca.value_or(false), qs(l.detalhe), qs(l.rotulo),
                                            std::nullopt, [] { Alvo::compartilhado().alternar(); }, &menu);
    topo->setText(qs(l.titulo));
    topo->setProperty(propriedadeTitulo, qs(l.titulo));
    // The kit returns the finished plate, so the switch has to be looked up among its direct
    // children to receive the tooltip.
    for (QObject* filho : topo->defaultWidget()->children()) {
        if (auto* interruptor = qobject_cast<PlacaDeMenu::Interruptor*>(filho)) {
            interruptor->setToolTip(qs(l.dica));
            break;
        }
    }
    menu.addAction(topo);
}

void adicionar(QMenu& menu, const std::vector<Linha>& linhas, const std::function<void(QMenu&)>& servicos) {
    // Rows that choose one value among several read as radio items.
    QActionGroup* grupo = nullptr;
    // Only meaningful while grupo is set; it keeps its old value after a group ends, which is why
    // the test below checks grupo first.
    Acao acaoDoGrupo = Acao::nenhuma;
    for (const Linha& l : linhas) {
        switch (l.tipo) {
        case Linha::Tipo::topo: adicionarTopo(menu, l); break;
        case Linha::Tipo::separador: menu.addSeparator(); break;
        case Linha::Tipo::servicos:
            if (servicos) servicos(menu);
            break;
        case Linha::Tipo::submenu: {
            // The parent is needed twice over: addMenu() does not take ownership, so it is what
            // deletes the submenu, and the Ctrl+Q search climbs through it.
            auto* sub = new MenuDeStatus(&menu);
            sub->setTitle(qs(l.titulo));
            sub->menuAction()->setProperty(propriedadeTitulo, qs(l.titulo));
            if (l.bolinha) sub->setIcon(bolinha(*l.bolinha));
            // Submenus get an empty function, so a services row inside one would add nothing.
            adicionar(*sub, l.filhas, {});
            menu.addMenu(sub);
            break;
        }
        case Linha::Tipo::sairOculto: {
            auto* sair = new QAction(qs(l.titulo), &menu);
            sair->setObjectName(QLatin1String(nomeDoSairOculto));
            sair->setProperty(propriedadeTitulo, qs(l.titulo));
            // Invisible, so it takes no room and itensDe() leaves it out, yet trigger() still
            // reaches its handler.
            sair->setVisible(false);
            QObject::connect(sair, &QAction::triggered, &Alvo::compartilhado(),
                             [tipo = l.acao] { Alvo::compartilhado().executar(tipo, {}); });
            menu.addAction(sair);
            break;
        }
        case Linha::Tipo::item: {
            QAction* acao = acaoDoItem(menu, l);
            // Only a row with both a mark and an argument is one choice among several. A plain
            // on/off row such as a lone check mark ends the current group.
            if (!l.marca || l.objeto.empty()) {
                grupo = nullptr;
                break;
            }
            // Neighbouring choices share a group while their action is the same: three mudarCor
            // rows followed by two mudarTamanho rows give two groups.
            if (grupo == nullptr || acaoDoGrupo != l.acao) {
                grupo = new QActionGroup(&menu);
                // Allows a group in which no row is checked, as when the current value matches
                // none of the choices.
                grupo->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
                acaoDoGrupo = l.acao;
            }
            grupo->addAction(acao);
            // Skips the reset after the switch, so the group lives on to the next row; any other
            // kind of row, a separator included, ends it.
            continue;
        }
        }
        grupo = nullptr;
    }
}

QJsonArray itensDe(const QMenu* menu) {
    QJsonArray itens;
    for (QAction* a : menu->actions()) {
        if (!a->isVisible() || a->isSeparator()) continue;
        // Frames are mapped from the menu to the global desktop, so they hold only for a menu that
        // is on the screen.
        QJsonObject item{
            {QStringLiteral("titulo"), tituloDe(a)},
            {QStringLiteral("habilitado"), a->isEnabled()},
            {QStringLiteral("quadro"), quadro(QRect(menu->mapToGlobal(menu->actionGeometry(a).topLeft()),
                                                   menu->actionGeometry(a).size()))},
        };
        if (a->isCheckable()) item.insert(QStringLiteral("marcado"), a->isChecked());
        if (a->menu() != nullptr) item.insert(QStringLiteral("submenu"), true);
        const QString tecla = a->property(propriedadeTecla).toString();
        if (!tecla.isEmpty()) item.insert(QStringLiteral("tecla"), tecla);
        if (auto* w = qobject_cast<QWidgetAction*>(a); w != nullptr && w->defaultWidget() != nullptr) {
            for (QObject* filho : w->defaultWidget()->children()) {
                if (auto* interruptor = qobject_cast<PlacaDeMenu::Interruptor*>(filho)) {
                    item.insert(QStringLiteral("interruptor"),
                                quadro(QRect(interruptor->mapToGlobal(QPoint()), interruptor->size())));
                    item.insert(QStringLiteral("ligado"), interruptor->ligado());
                    item.insert(QStringLiteral("dica"), interruptor->toolTip());
                }
            }
            // The plate's links are not actions of the menu, so each is reported with its own
            // title and frame.
            QJsonArray links;
            for (const auto* link : w->defaultWidget()->findChildren<PlacaDeMenu::Link*>(Qt::FindDirectChildrenOnly)) {
                links.append(QJsonObject{
                    {QStringLiteral("titulo"), link->text()},
                    {QStringLiteral("quadro"), quadro(QRect(link->mapToGlobal(QPoint()), link->size()))},
                });
            }
            if (!links.isEmpty()) item.insert(QStringLiteral("links"), links);
        }
        itens.append(item);
    }
    return itens;
}

}  // namespace

MenuDeStatus::MenuDeStatus(QWidget* pai) : QMenu(pai) {}

void MenuDeStatus::keyPressEvent(QKeyEvent* evento) {
    if (sairPeloTeclado(this, evento)) {
        evento->accept();
        return;
    }
    QMenu::keyPressEvent(evento);
}

std::unique_ptr<QMenu> construir(const std::vector<Linha>& linhas, const std::function<void(QMenu&)>& servicos) {
    auto menu = std::make_unique<MenuDeStatus>();
    adicionar(*menu, linhas, servicos);
    return menu;
}

std::unique_ptr<QMenu> montar(AppDelegate& app) {
    // Set before the rows are built, since their handlers all go through this shared target.
    Alvo::compartilhado().app = &app;
    return construir(linhas(app.retrato(), app.pacote()), [&app](QMenu& menu) { adicionarServicos(menu, app); });
}

void adicionarServicos(QMenu& menu, AppDelegate& app) {
    const Pacote& pacote = app.pacote();
    // The callbacks can run after this call has returned, so they hold a weak pointer. The timer
    // also has the delegate as its context and does not fire once that is destroyed.
    const QPointer<AppDelegate> fraco = &app;

    QMenu* idioma = Idioma::itemDeMenu(
        texto(pacote, TextosDosServicos::idioma), texto(pacote, TextosDosServicos::automatico), app.defaults(),
        [fraco](Idioma escolhido) {
            // After the menu's own loop has ended: the switch may ask first, and ends this copy.
            if (fraco) QTimer::singleShot(0, fraco, [fraco, escolhido] { fraco->trocarIdioma(escolhido); });
        },
        &menu);
    idioma->installEventFilter(new SairComCtrlQ(idioma));
    menu.addMenu(idioma);

    menu.addAction(Suporte::itemDeMenu(&menu));
    menu.addSeparator();
    menu.addAction(app.atualizacoes().item(&menu));

    const QString marca = QString::fromUtf8(TextosDosServicos::marca.data(), qsizetype(TextosDosServicos::marca.size()));
    QWidgetAction* rodape = PlacaDeMenu::rodape(
        marca, {texto(pacote, TextosDosServicos::sobre), texto(pacote, TextosDosServicos::sobreFrase)},
        {texto(pacote, TextosDosServicos::sair), texto(pacote, TextosDosServicos::sairFrase)},
        [fraco] {
            if (fraco) fraco->mostrarBoasVindas();
        },
        [] { Alvo::compartilhado().sair(); }, &menu);
    rodape->setProperty(propriedadeTitulo, marca);
    menu.addAction(rodape);
}

QIcon bolinha(CorClaranto cor) {
    const Rgb c = rgb(cor);
    const QColor qcor = QColor::fromRgbF(float(c.r), float(c.g), float(c.b));
    QIcon icone;
    // The second image is 24 pixels wide with a ratio of 2, so the same 10-unit circle is drawn 20
    // pixels across and stays sharp on dense screens.
    for (const int escala : {1, 2}) {
        QPixmap imagem(12 * escala, 12 * escala);
        imagem.setDevicePixelRatio(escala);
        imagem.fill(Qt::transparent);
        QPainter p(&imagem);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(qcor);
        p.drawEllipse(QRectF(1, 1, 10, 10));
        p.end();
        icone.addPixmap(imagem);
    }
    return icone;
}

QString textoDaTecla(char letra) {
    // Other characters, capitals included, give an empty text, and acaoDoItem() then shows no
    // hotkey. For 'c' the offset is 2, which gives Qt::Key_C.
    if (letra < 'a' || letra > 'z') return {};
    // Spelled as the global hotkey's own name, so the menu and the hotkeys always agree.
    return AppDelegate::nomeDoAtalho(Qt::Key(Qt::Key_A + (letra - 'a')));
}

QString tituloDe(const QAction* acao) {
    // The kit's rows carry only their text.
    const QVariant titulo = acao->property(propriedadeTitulo);
    return titulo.isValid() ? titulo.toString() : acao->text();
}

QJsonObject relatorio(const QMenu* menu) {
    if (menu == nullptr || !menu->isVisible()) return {{QStringLiteral("aberto"), false}};
    QJsonArray niveis;
    // The root, then each submenu that is open under the row it hangs from.
    for (const QMenu* nivel = menu; nivel != nullptr && nivel->isVisible();) {
        niveis.append(itensDe(nivel));
        const QAction* ativa = nivel->activeAction();
        // Ends at a level with no active row, or whose active row has no submenu; the loop's
        // condition drops a submenu that is not showing.
        nivel = ativa != nullptr ? ativa->menu() : nullptr;
    }
    return {{QStringLiteral("aberto"), true}, {QStringLiteral("niveis"), niveis}};
}

}  // namespace tarvelo::Menu
