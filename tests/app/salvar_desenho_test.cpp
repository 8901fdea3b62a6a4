// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ampliacao/controle_ampliacao.h"
#include "app/desenho/modo_desenho.h"
#include "app/desenho/pintor_de_tracos.h"
#include "app/desenho/salvar_desenho.h"
#include "app/desenho/tela_de_desenho.h"
#include "app/painel_sem_teclado.h"
#include "auxiliares.h"
#include "plataforma/falsa/plataforma_falsa.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace tarvelo {
namespace {

const QColor azul(20, 60, 200);
const QColor verde(30, 160, 60);

// Blue on the left half, green on the right: a misplaced or unscaled background shows.
QImage fundoPartido(QSize pixels) {
    QImage imagem(pixels, QImage::Format_RGB32);
    imagem.fill(azul);
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = pixels.width() / 2; x < pixels.width(); ++x) imagem.setPixelColor(x, y, verde);
    return imagem;
}

// A red pen stroke across the canvas at this height (canvas points, y up).
Desenho riscoVermelho(double y, double de, double ate) {
    Desenho d;
    d.comecar({de, y}, Ferramenta::caneta, CorClaranto::vermelho, false);
    for (double x = de + 10; x <= ate; x += 10) d.continuar({x, y}, false);
    d.terminar(Instante{1});
    return d;
}

bool perto(QColor a, QColor b, int tolerancia) {
    return std::abs(a.red() - b.red()) <= tolerancia && std::abs(a.green() - b.green()) <= tolerancia &&
           std::abs(a.blue() - b.blue()) <= tolerancia && std::abs(a.alpha() - b.alpha()) <= tolerancia;
}

std::string rgb(QColor c) {
    return std::to_string(c.red()) + "," + std::to_string(c.green()) + "," + std::to_string(c.blue()) + "," +
           std::to_string(c.alpha());
}

#define EXPECT_COR(imagem, x, y, cor) \
    EXPECT_PRED3(perto, (imagem).pixelColor((x), (y)), (cor), 8) << "at " << (x) << "," << (y) << ": " \
                                                             << rgb((imagem).pixelColor((x), (y)))

struct Composicao {
    std::string nome;
    Quadro quadro;
    bool comFundo;
    double escala;
    // Far from the stroke on the left and on the right.
    QColor esquerda;
    QColor direita;
};

void PrintTo(const Composicao& caso, std::ostream* saida) { *saida << caso.nome; }

class ComporTest : public testing::TestWithParam<Composicao> {};

TEST_P(ComporTest, StrokesGoOverWhatTheScreenShowedAtItsPixelSize) {
    const Composicao& caso = GetParam();
    const QSize tamanho(400, 300);
    const QSize pixels = tamanho * caso.escala;
    Desenho desenho = riscoVermelho(150, 50, 350);
    desenho.quadro = caso.quadro;
    const QImage fundo = caso.comFundo ? fundoPartido(pixels) : QImage();

    const QImage imagem = salvamento::compor(desenho, fundo, tamanho, caso.escala);
    ASSERT_EQ(imagem.size(), pixels);
    const int s = int(caso.escala);
    // The stroke is at 150 points from the bottom: y = 150 from the top too, in points.
    EXPECT_COR(imagem, 100 * s, 150 * s, corQt(CorClaranto::vermelho));
    EXPECT_COR(imagem, 300 * s, 150 * s, corQt(CorClaranto::vermelho));
    EXPECT_COR(imagem, 20 * s, 20 * s, caso.esquerda);
    EXPECT_COR(imagem, 380 * s, 280 * s, caso.direita);
    // An opaque picture is written without an alpha channel; a strokes-only one keeps it.
    EXPECT_EQ(imagem.hasAlphaChannel(), caso.quadro == Quadro::nenhum && !caso.comFundo);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ComporTest,
    testing::Values(Composicao{"ScreenBeneath", Quadro::nenhum, true, 1, azul, verde},
                    Composicao{"ScreenBeneathOfATwiceDenseScreen", Quadro::nenhum, true, 2, azul, verde},
                    Composicao{"WhiteboardHidesTheScreen", Quadro::branco, true, 1,
                               TelaDeDesenho::corDoQuadro(Quadro::branco), TelaDeDesenho::corDoQuadro(Quadro::branco)},
                    Composicao{"BlackboardAtTwice", Quadro::negro, true, 2, TelaDeDesenho::corDoQuadro(Quadro::negro),
                               TelaDeDesenho::corDoQuadro(Quadro::negro)},
                    Composicao{"NothingKnownBeneathStaysTransparent", Quadro::nenhum, false, 1, QColor(0, 0, 0, 0),
                               QColor(0, 0, 0, 0)}),
    [](const testing::TestParamInfo<Composicao>& info) { return info.param.nome; });

TEST(SalvarDesenho, NamesSortByTimeAndNeverTakeAnExistingFile) {
    const QDateTime quando(QDate(2027, 1, 3), QTime(9, 5, 7));
    EXPECT_EQ(salvamento::nomeDoArquivo(quando), QStringLiteral("Tarvelo 2027-01-03 09.05.07.png"));
    EXPECT_LT(salvamento::nomeDoArquivo(quando), salvamento::nomeDoArquivo(quando.addSecs(1)));

    QTemporaryDir pasta;
    const QDir dir(pasta.path());
    EXPECT_EQ(salvamento::caminhoLivre(pasta.path(), quando), dir.filePath("Tarvelo 2027-01-03 09.05.07.png"));
    QFile(dir.filePath("Tarvelo 2027-01-03 09.05.07.png")).open(QIODevice::WriteOnly);
    EXPECT_EQ(salvamento::caminhoLivre(pasta.path(), quando), dir.filePath("Tarvelo 2027-01-03 09.05.07 (2).png"));
    // One still being written counts as taken.
    const auto reservado = [&](const QString& c) { return c == dir.filePath("Tarvelo 2027-01-03 09.05.07 (2).png"); };
    EXPECT_EQ(salvamento::caminhoLivre(pasta.path(), quando, reservado),
              dir.filePath("Tarvelo 2027-01-03 09.05.07 (3).png"));
}

// A folder this process cannot write in. Root writes anywhere a mode allows, so for root it
// is sysfs, where nobody can make a file.
QString pastaSemEscrita(const QTemporaryDir& base) {
    if (geteuid() == 0) return QStringLiteral("/sys");
    const QString pasta = QDir(base.path()).filePath(QStringLiteral("somente-leitura"));
    QDir().mkpath(pasta);
    ::chmod(QFile::encodeName(pasta).constData(), 0555);
    return pasta;
}

QStringList arquivosEm(const QString& pasta) {
    return QDir(pasta).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

struct Gravacao {
    std::string nome;
    // The folder and the file's name in it, from a fresh temporary folder.
    std::function<QString(const QTemporaryDir&)> pasta;
    bool jaExiste;
    std::optional<salvamento::Falha> falha;
    // What the command line says, in part.
    std::string diz;
};

void PrintTo(const Gravacao& caso, std::ostream* saida) { *saida << caso.nome; }

class GravarTest : public testing::TestWithParam<Gravacao> {};

TEST_P(GravarTest, WritesTheWholeFileOrNothing) {
    const Gravacao& caso = GetParam();
    QTemporaryDir base;
    const QString pasta = caso.pasta(base);
    const QString caminho = QDir(pasta).filePath(QStringLiteral("desenho.png"));
    if (caso.jaExiste) {
        QFile antigo(caminho);
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        antigo.write("an older file, longer than nothing");
    }
    const QStringList antes = QFileInfo(pasta).isDir() ? arquivosEm(pasta) : QStringList();
    const QImage imagem = fundoPartido(QSize(64, 48));

    const auto erro = salvamento::gravar(salvamento::png(imagem), caminho);

    EXPECT_EQ(erro.has_value(), caso.falha.has_value());
    if (erro) {
        EXPECT_EQ(erro->falha, *caso.falha);
        EXPECT_EQ(erro->pasta, pasta);
        const std::string texto = salvamento::explicar(*erro, caminho).toStdString();
        EXPECT_NE(texto.find(caminho.toStdString()), std::string::npos) << texto;
        EXPECT_NE(texto.find(caso.diz), std::string::npos) << texto;
        // Nothing new in the folder, not even a temporary file.
        if (QFileInfo(pasta).isDir()) {
            EXPECT_EQ(arquivosEm(pasta), antes);
        }
        return;
    }
    // The file is the picture, whole; no temporary file is left beside it.
    EXPECT_EQ(QImage(caminho).convertToFormat(QImage::Format_RGB32), imagem);
    EXPECT_EQ(arquivosEm(pasta), QStringList{QStringLiteral("desenho.png")});
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(caminho).constData(), &st), 0);
    // Made with the mode any new file gets (not a temporary file's 0600): the presenter's
    // other programs and accounts read it as they read the rest.
    const mode_t mascara = ::umask(0);
    ::umask(mascara);
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mascara);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, GravarTest,
    testing::Values(
        Gravacao{"NewFile", [](const QTemporaryDir& b) { return b.path(); }, false, std::nullopt, ""},
        Gravacao{"ExistingFileIsReplacedWhole", [](const QTemporaryDir& b) { return b.path(); }, true, std::nullopt,
                 ""},
        Gravacao{"MissingFolder", [](const QTemporaryDir& b) { return QDir(b.path()).filePath("nao/existe"); }, false,
                 salvamento::Falha::semPasta, "does not exist"},
        Gravacao{"UnwritableFolder", pastaSemEscrita, false, salvamento::Falha::semPermissao, "cannot be written"}),
    [](const testing::TestParamInfo<Gravacao>& info) { return info.param.nome; });

TEST(SalvarDesenho, APathThatIsAFolderIsRefused) {
    QTemporaryDir base;
    const auto erro = salvamento::gravar(salvamento::png(fundoPartido(QSize(8, 8))), base.path());
    ASSERT_TRUE(erro.has_value());
    EXPECT_EQ(erro->falha, salvamento::Falha::escrita);
    EXPECT_TRUE(arquivosEm(base.path()).isEmpty());
}

// Drawing mode on the fake platform, the pictures folder in a temporary place.
class SalvarModoTest : public testing::Test {
protected:
    SalvarModoTest() {
        QFile dirs(QDir(config_.path()).filePath(QStringLiteral("user-dirs.dirs")));
        dirs.open(QIODevice::WriteOnly);
        dirs.write(QStringLiteral("XDG_PICTURES_DIR=\"%1\"\n").arg(figuras()).toUtf8());
        dirs.close();
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config_.path()));
        modo.salvarDesenho().agora = [] { return QDateTime(QDate(2027, 1, 3), QTime(21, 30, 0)); };
        plataforma.definirCursor({100, 200});
    }
    ~SalvarModoTest() override {
        modo.sair();
        qunsetenv("XDG_CONFIG_HOME");
    }

    QString figuras() const { return QDir(config_.path()).filePath(QStringLiteral("Figuras")); }

    // Opens drawing on the left screen over the split background, with a red stroke
    // across the top where the toolbar sits.
    void abrirComRisco() {
        modo.entrar();
        ASSERT_NE(modo.tela(), nullptr);
        modo.tela()->definirFundo(fundoPartido(modo.tela()->size()));
        TelaDeDesenho& t = *modo.tela();
        const int y = modo.barra().janela().geometry().center().y();
        QTest::mousePress(&t, Qt::LeftButton, {}, QPoint(100, y));
        for (int x = 150; x <= 1200; x += 50) QTest::mouseEvent(QTest::MouseMove, &t, Qt::NoButton, {}, QPoint(x, y));
        QTest::mouseRelease(&t, Qt::LeftButton, {}, QPoint(1200, y));
    }

    void tecla(char letra) {
        QTest::keyClick(modo.tela(), Qt::Key(Qt::Key_A + (letra - 'a')), Qt::ControlModifier);
    }

    QTemporaryDir config_;
    falsa::PlataformaFalsa plataforma;
    PacoteSemTraducao pacote;
    ModoDesenho modo{plataforma, pacote};
};

TEST_F(SalvarModoTest, TheToolbarIsNotInThePictureAndTheStrokeOverItIs) {
    abrirComRisco();
    const QRect barra = modo.barra().janela().geometry();
    ASSERT_TRUE(modo.barra().janela().isVisible());
    const QImage imagem = modo.imagem();
    ASSERT_EQ(imagem.size(), QSize(1280, 800));
    // Where the toolbar is, on either side of the stroke: the screen beneath, not its plate.
    EXPECT_COR(imagem, barra.left() + 4, barra.top() + 2, azul);
    EXPECT_COR(imagem, barra.right() - 4, barra.bottom() - 2, verde);
    EXPECT_COR(imagem, barra.center().x(), barra.center().y(), corQt(CorClaranto::vermelho));
    EXPECT_COR(imagem, 640, 700, verde);
}

TEST_F(SalvarModoTest, AnOpenTextBoxIsCommittedIntoThePicture) {
    modo.entrar();
    modo.tela()->definirFerramenta(Ferramenta::texto);
    modo.tela()->abrirTexto({200, 400});
    ASSERT_NE(modo.tela()->caixa(), nullptr);
    modo.tela()->caixa()->setText(QStringLiteral("WWWW"));
    const QImage imagem = modo.imagem();
    EXPECT_EQ(modo.tela()->caixa(), nullptr);
    ASSERT_EQ(modo.tela()->desenho().tracos.size(), 1u);
    const QRect onde = PintorDeTracos::limites(modo.tela()->desenho().tracos[0], 800);
    int vermelhos = 0;
    for (int y = onde.top(); y <= onde.bottom(); ++y)
        for (int x = onde.left(); x <= onde.right(); ++x) vermelhos += perto(imagem.pixelColor(x, y), corQt(CorClaranto::vermelho), 40);
    EXPECT_GT(vermelhos, 20);
}

TEST_F(SalvarModoTest, CtrlSSavesIntoThePicturesFolderAndSaysSoForAMoment) {
    abrirComRisco();
    tecla('s');
    ASSERT_TRUE(QTest::qWaitFor([&] { return !modo.salvarDesenho().ultimoSalvo().isEmpty(); }, 5000));
    const QString esperado = QDir(figuras()).filePath(QStringLiteral("Tarvelo/Tarvelo 2027-01-03 21.30.00.png"));
    EXPECT_EQ(modo.salvarDesenho().ultimoSalvo(), esperado);
    const QImage salva(esperado);
    ASSERT_EQ(salva.size(), QSize(1280, 800));
    EXPECT_EQ(salva.convertToFormat(QImage::Format_RGB32), modo.imagem().convertToFormat(QImage::Format_RGB32));

    const PainelSemTeclado* aviso = modo.salvarDesenho().confirmacao();
    ASSERT_NE(aviso, nullptr);
    EXPECT_TRUE(aviso->isVisible());
    EXPECT_EQ(modo.salvarDesenho().textoDaConfirmacao(), QStringLiteral("Salvo como Tarvelo 2027-01-03 21.30.00.png"));
    // On the drawing's screen, and gone by itself at the deadline: a single-shot clock.
    EXPECT_TRUE(QRect(0, 0, 1280, 800).contains(aviso->geometry()));
    EXPECT_TRUE(modo.salvarDesenho().prazoDaConfirmacao().isActive());
    EXPECT_TRUE(modo.salvarDesenho().prazoDaConfirmacao().isSingleShot());
    EXPECT_EQ(modo.salvarDesenho().prazoDaConfirmacao().interval(), SalvarDesenho::msDaConfirmacao);

    // Again within the same second: a second file, the first one kept.
    tecla('s');
    const QString segundo = QDir(figuras()).filePath(QStringLiteral("Tarvelo/Tarvelo 2027-01-03 21.30.00 (2).png"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return modo.salvarDesenho().ultimoSalvo() == segundo; }, 5000));
    EXPECT_TRUE(QFileInfo::exists(esperado));
}

TEST_F(SalvarModoTest, CtrlCPutsThePngOnTheClipboardAndItOutlivesDrawing) {
    abrirComRisco();
    QGuiApplication::clipboard()->clear();
    const QImage esperada = modo.imagem();
    tecla('c');
    ASSERT_TRUE(QTest::qWaitFor(
        [] {
            const QMimeData* m = QGuiApplication::clipboard()->mimeData();
            return m != nullptr && m->hasFormat(QStringLiteral("image/png"));
        },
        5000));
    EXPECT_EQ(modo.salvarDesenho().textoDaConfirmacao(), QStringLiteral("Copiado para a área de transferência"));
    modo.sair();
    const QMimeData* m = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(m, nullptr);
    const QImage lida = QImage::fromData(m->data(QStringLiteral("image/png")), "png");
    EXPECT_EQ(lida.convertToFormat(QImage::Format_RGB32), esperada.convertToFormat(QImage::Format_RGB32));
}

TEST_F(SalvarModoTest, AFolderThatCannotBeWrittenIsSaidOnScreenAndNothingIsSaved) {
    abrirComRisco();
    std::optional<SalvarDesenho::Resultado> visto;
    QTemporaryDir base;
    const QString pasta = QDir(base.path()).filePath(QStringLiteral("sumiu"));
    ASSERT_TRUE(modo.salvar(QDir(pasta).filePath(QStringLiteral("x.png")),
                            [&](const SalvarDesenho::Resultado& r) { visto = r; }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return visto.has_value(); }, 5000));
    ASSERT_TRUE(visto->erro.has_value());
    EXPECT_EQ(visto->erro->falha, salvamento::Falha::semPasta);
    EXPECT_FALSE(QFileInfo::exists(pasta));
    EXPECT_TRUE(modo.salvarDesenho().ultimoSalvo().isEmpty());
    EXPECT_EQ(modo.salvarDesenho().textoDaConfirmacao(), QStringLiteral("Não foi possível salvar em %1").arg(pasta));
}

TEST_F(SalvarModoTest, ThroughACompositorThePictureWaitsForWhatWasHiddenToLeaveAndTheToolbarWithIt) {
    ASSERT_TRUE(plataforma.compositor().ativo());
    // Nothing hidden slowly: the picture is taken as the window appears, the toolbar with it.
    modo.entrar();
    EXPECT_FALSE(modo.janela()->telaPorBaixo().isNull());
    EXPECT_TRUE(modo.barra().janela().isVisible());
    EXPECT_FALSE(modo.esperaDoCompositor().isActive());
    modo.sair();

    modo.escondeuDevagar = [] { return true; };
    modo.entrar();
    ASSERT_TRUE(modo.janela()->isVisible());
    EXPECT_TRUE(modo.janela()->telaPorBaixo().isNull());
    EXPECT_FALSE(modo.barra().janela().isVisible());
    // One deadline, not a tick.
    EXPECT_TRUE(modo.esperaDoCompositor().isActive());
    EXPECT_TRUE(modo.esperaDoCompositor().isSingleShot());
    EXPECT_EQ(modo.esperaDoCompositor().interval(), ModoDesenho::msDoCompositor);
    ASSERT_TRUE(QTest::qWaitFor([&] { return modo.barra().janela().isVisible(); }, 2000));
    EXPECT_FALSE(modo.janela()->telaPorBaixo().isNull());
    EXPECT_FALSE(modo.esperaDoCompositor().isActive());

    // Left before the deadline: nothing comes after.
    modo.sair();
    modo.entrar();
    modo.sair();
    EXPECT_FALSE(modo.esperaDoCompositor().isActive());
    EXPECT_FALSE(modo.barra().janela().isVisible());

    // Without a compositor the canvas shows its picture at once: nothing waits.
    plataforma.compositor().definir(false);
    modo.entrar();
    EXPECT_FALSE(modo.esperaDoCompositor().isActive());
    EXPECT_TRUE(modo.barra().janela().isVisible());
}

TEST_F(SalvarModoTest, NothingToSaveOrCopyWhileDrawingIsOff) {
    EXPECT_FALSE(modo.salvar());
    EXPECT_FALSE(modo.copiar());
    EXPECT_TRUE(modo.imagem().isNull());
    EXPECT_EQ(modo.salvarDesenho().confirmacao(), nullptr);
    EXPECT_FALSE(QFileInfo::exists(figuras()));
}

// Zoomed without drawing: the zoom's picture at its factor and pan goes through the same
// saving, at the screen's full pixel size.
TEST_F(SalvarModoTest, WhileZoomedCtrlSAndCtrlCTakeTheScreenAsTheZoomShowsIt) {
    ControleAmpliacao ampliacao(plataforma);
    EXPECT_FALSE(ampliacao.salvar());
    // A grey LEFT with a red 10 x 10 square 10 points right of and 10 above the pointer.
    ampliacao.capturar = [](const QRect& g) {
        QImage imagem(g.size(), QImage::Format_RGB32);
        imagem.fill(Qt::gray);
        for (int y = 580; y < 590; ++y)
            for (int x = 110; x < 120; ++x) imagem.setPixelColor(x, y, Qt::red);
        return imagem;
    };
    ampliacao.entrar();
    ASSERT_NE(ampliacao.janela(), nullptr);
    // Without somewhere to save, the keys do nothing.
    EXPECT_FALSE(ampliacao.salvar());
    EXPECT_FALSE(ampliacao.copiar());
    ampliacao.salvamento = &modo.salvarDesenho();
    // Panned: the pointer 20 points further right keeps the same point of the screen under it.
    ampliacao.apontar({120, 200});

    const QImage esperada = ampliacao.imagem();
    ASSERT_EQ(esperada.size(), QSize(1280, 800));
    // At 2x around (120, 600): the square from (100, 560) to (120, 580), grey around it.
    EXPECT_EQ(esperada.pixelColor(100, 560), QColor(Qt::red));
    EXPECT_EQ(esperada.pixelColor(119, 579), QColor(Qt::red));
    for (const QPoint p : {QPoint(99, 570), QPoint(120, 570), QPoint(110, 559), QPoint(110, 580)})
        EXPECT_EQ(esperada.pixelColor(p), QColor(Qt::gray)) << p.x() << "," << p.y();
    // What is saved is what the window paints.
    EXPECT_EQ(esperada, teste::renderizar(*ampliacao.janela()).convertToFormat(QImage::Format_RGB32));

    QTest::keyClick(ampliacao.janela(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !modo.salvarDesenho().ultimoSalvo().isEmpty(); }, 5000));
    const QString salvo = QDir(figuras()).filePath(QStringLiteral("Tarvelo/Tarvelo 2027-01-03 21.30.00.png"));
    EXPECT_EQ(modo.salvarDesenho().ultimoSalvo(), salvo);
    EXPECT_EQ(QImage(salvo).convertToFormat(QImage::Format_RGB32), esperada);
    ASSERT_NE(modo.salvarDesenho().confirmacao(), nullptr);
    EXPECT_TRUE(QRect(0, 0, 1280, 800).contains(modo.salvarDesenho().confirmacao()->geometry()));
    EXPECT_EQ(modo.salvarDesenho().textoDaConfirmacao(), QStringLiteral("Salvo como Tarvelo 2027-01-03 21.30.00.png"));

    QGuiApplication::clipboard()->clear();
    // Ctrl with Alt is some other program's: nothing is copied.
    QTest::keyClick(ampliacao.janela(), Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
    QTest::keyClick(ampliacao.janela(), Qt::Key_C, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor(
        [] {
            const QMimeData* m = QGuiApplication::clipboard()->mimeData();
            return m != nullptr && m->hasFormat(QStringLiteral("image/png"));
        },
        5000));
    EXPECT_EQ(modo.salvarDesenho().textoDaConfirmacao(), QStringLiteral("Copiado para a área de transferência"));
    const QImage copiada = QImage::fromData(QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("image/png")), "png");
    EXPECT_EQ(copiada.convertToFormat(QImage::Format_RGB32), esperada);

    ampliacao.sair();
    EXPECT_FALSE(ampliacao.salvar());
    EXPECT_TRUE(ampliacao.imagem().isNull());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace tarvelo
