// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "prefs/armazem_arquivo.h"

#include "core/preferencias.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <functional>
#include <limits>

namespace tarvelo {
namespace {

using Textos = std::vector<std::string>;
using Numeros = std::vector<double>;

// Checks that a JSON-backed preference store keeps its values on disk and copes with damaged, odd
// or unwritable files. Most tests work on one path inside a fresh temporary folder: they plant
// bytes there, open a store, change it, then look at the raw file or at a second store opened on
// the same path. A fixed clock makes the names of set-aside files predictable, and a message
// handler gathers the store's warnings so that tests can count them. Tables of rows drive the
// round-trip, fallback and unreadable-file cases. The last fixture instead redirects environment
// variables to check where the default path lands.
const QDateTime agora(QDate(2026, 12, 16), QTime(9, 55, 4), Qt::UTC);
// This is agora written as date and time: 2026-12-16 09:55:04 gives 20261216-095504. Change both
// together, or the tests that look for a set-aside file will search for the wrong name.
const char* const sufixoDoDia = ".ilegivel-20261216-095504";

// A Qt message handler is a plain function pointer and can't carry a fixture with it, so the list
// is static. It outlives each test, which is why SetUp clears it.
QStringList& avisos() {
    static QStringList lista;
    return lista;
}

// Keeps only warnings of the "tarvelo" category, so a warning from Qt itself can't upset the
// counts. While this handler is installed, everything else is dropped and not printed.
void coletar(QtMsgType tipo, const QMessageLogContext& contexto, const QString& mensagem) {
    if (tipo == QtWarningMsg && qstrcmp(contexto.category, "tarvelo") == 0) avisos() << mensagem;
}

// A file that can't be opened gives a marker text instead of empty bytes, so a missing file never
// compares equal to an empty one.
QByteArray ler(const QString& caminho) {
    QFile arquivo(caminho);
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray("<sem arquivo>");
}

// Creates the parent folder first, so a test can plant a file before any store exists. A failed
// ASSERT here leaves only this helper: the test is marked as failed but goes on running.
void escrever(const QString& caminho, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(arquivo.write(bytes), bytes.size());
}

// Returns 0 when stat fails, which can't match the 0600 or 0700 the tests expect. The mask drops
// the file type and keeps the permission bits together with setuid, setgid and sticky.
unsigned modo(const QString& caminho) {
    struct stat info {};
    if (::stat(QFile::encodeName(caminho).constData(), &info) != 0) return 0;
    return info.st_mode & 07777;
}

class ArmazemArquivoTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pasta.isValid());
        caminho = pasta.filePath(QStringLiteral("tarvelo/preferencias.json"));
        avisos().clear();
        anterior = qInstallMessageHandler(coletar);
    }
    // Puts back the handler that SetUp replaced. If SetUp stopped before installing ours, anterior
    // is still null, and Qt then goes back to its default handler.
    void TearDown() override { qInstallMessageHandler(anterior); }

    // Every call builds a new store from the file, so a value set through one call and read
    // through another must have passed through the disk. It uses the current caminho, which a test
    // may change beforehand.
    ArmazemArquivo abrir() const { return ArmazemArquivo(caminho, agora); }

    QTemporaryDir pasta;
    QString caminho;
    QtMessageHandler anterior = nullptr;
};

struct Ida {
    const char* nome;
    Valor escrito;
    // Empty means that the key must read as absent after the trip.
    std::optional<Valor> lido;
};

// Most rows come back unchanged; the others record what JSON can't hold. An empty list of numbers
// has no element to show its type and comes back as an empty list of texts. A date comes back as
// text: 1797414904.25 is 2026-12-16T09:55:04.25Z. The largest 64-bit integer catches a detour
// through double, which would round 2^63-1 up to 2^63.
const Ida idas[] = {
    {"texto_com_escapes", Valor{std::string("olá \"aspas\" \\ \n\t ✓")}, Valor{std::string("olá \"aspas\" \\ \n\t ✓")}},
    {"texto_vazio", Valor{std::string()}, Valor{std::string()}},
    {"verdadeiro", Valor{true}, Valor{true}},
    {"falso", Valor{false}, Valor{false}},
    {"inteiro_maximo", Valor{std::numeric_limits<std::int64_t>::max()}, Valor{std::numeric_limits<std::int64_t>::max()}},
    {"inteiro_minimo", Valor{std::numeric_limits<std::int64_t>::min()}, Valor{std::numeric_limits<std::int64_t>::min()}},
    {"real_com_fracao", Valor{0.1}, Valor{0.1}},
    {"real_enorme", Valor{-1e300}, Valor{-1e300}},
    // JSON keeps no difference between 3 and 3.0; every reader gives the same either way.
    {"real_inteiro_volta_inteiro", Valor{3.0}, Valor{std::int64_t{3}}},
    {"real_nao_finito_volta_ausente", Valor{std::nan("")}, std::nullopt},
    {"lista_de_textos", Valor{Textos{"a", "ç", ""}}, Valor{Textos{"a", "ç", ""}}},
    {"lista_de_numeros", Valor{Numeros{1.5, -2, 0.1}}, Valor{Numeros{1.5, -2, 0.1}}},
    {"lista_vazia", Valor{Numeros{}}, Valor{Textos{}}},
    {"data_volta_como_texto_iso", Valor{Data{{1797414904.25}}}, Valor{std::string("2026-12-16T09:55:04.25Z")}},
};

// GoogleTest finds this by argument lookup and shows the row's name in messages instead of a dump
// of its bytes.
void PrintTo(const Ida& linha, std::ostream* saida) { *saida << linha.nome; }

class IdaEVoltaTest : public ArmazemArquivoTest, public testing::WithParamInterface<Ida> {};

// The temporary store that writes is gone before the second one opens, so nothing can be answered
// from memory. Even the NaN row must pass without a warning.
TEST_P(IdaEVoltaTest, aValueWrittenComesBackFromTheFile) {
    abrir().definir("chave", GetParam().escrito);
    EXPECT_EQ(abrir().valor("chave"), GetParam().lido);
    EXPECT_TRUE(avisos().isEmpty()) << avisos().join('\n').toStdString();
}

// The row name becomes part of the test name, so it must be unique in the table and use only ASCII
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(ArmazemArquivo, IdaEVoltaTest, testing::ValuesIn(idas),
                         [](const auto& info) { return std::string(info.param.nome); });

// The table above shows that the raw value is text; data() must turn that text back into the
// instant without losing the milliseconds.
TEST_F(ArmazemArquivoTest, aDateComesBackAsTheSameInstant) {
    abrir().set("quando", Instante{1797414904.123});
    EXPECT_EQ(abrir().data("quando"), Instante{1797414904.123});
}

TEST_F(ArmazemArquivoTest, removedKeysAreGoneFromTheFile) {
    auto armazem = abrir();
    armazem.set("fica", 1);
    armazem.set("sai", 2);
    armazem.remover("sai");
    // Checked twice: here in the store that removed the key, then in a reopened one, so a removal
    // done only in memory would fail.
    EXPECT_FALSE(armazem.object("sai"));
    const auto reaberto = abrir();
    EXPECT_FALSE(reaberto.object("sai"));
    EXPECT_EQ(reaberto.integer("fica"), 1);
}

TEST_F(ArmazemArquivoTest, preferencesSavedAreLoadedBackFromTheFile) {
    Preferencias p;
    p.estilo = Estilo::holofote;
    p.tamanho = Tamanho::grande;
    p.cor = CorClaranto::rosa;
    p.mostrarCliques = false;
    p.sumirParado = true;
    p.ferramenta = Ferramenta::seta;
    p.corDesenho = CorClaranto::azul;
    p.apagarSozinho = false;
    p.minutosCronometro = 45;
    p.cronometroNaTela = false;
    p.modoTeclas = Modo::tudo;
    // The 1.0 is a useful value: a whole real comes back from JSON as an integer, and the position
    // must still load from it.
    p.posicaoTeclas = {1.0, 0.25};
    {
        // The first load also shows that a store with no file yields exactly the default
        // preferences.
        auto armazem = abrir();
        EXPECT_EQ(Preferencias::load(armazem), Preferencias{});
        p.save(armazem);
    }
    EXPECT_EQ(Preferencias::load(abrir()), p);
}

struct Recuo {
    const char* nome;
    const char* json;
    // Receives default preferences and changes just the fields the JSON is expected to affect; an
    // empty body means that everything falls back to the defaults.
    std::function<void(Preferencias&)> ajuste;
};

// The rows fix the conversion rules. For booleans, "no", 0 and an empty list read as false, while
// "YES" and 2.5 read as true. Minutes given as 44.9 end at the default, but 45.0 and " 30 " are
// accepted. Positions are clamped, so a y of 2 becomes 1.0. A null y discards the whole pair, even
// with a good x, whereas an unreadable y counts as 0.0 and x is kept.
const Recuo recuos[] = {
    {"tipos_trocados_dao_os_padroes",
     R"({"estilo": 3, "tamanho": true, "cor": ["azul"], "corDesenho": "Azul", "ferramenta": "borracha",
         "modoTeclas": null, "minutosCronometro": "sete"})",
     [](Preferencias&) {}},
    {"bool_lido_de_texto_e_de_numero",
     R"({"mostrarCliques": "no", "sumirParado": "YES", "apagarSozinho": 0, "cronometroNaTela": 2.5})",
     [](Preferencias& p) {
         p.mostrarCliques = false;
         p.sumirParado = true;
         p.apagarSozinho = false;
         p.cronometroNaTela = true;
     }},
    {"bool_de_tipo_ilegivel_vale_ausente", R"({"mostrarCliques": {"a": 1}, "apagarSozinho": [true, 1]})",
     [](Preferencias&) {}},
    {"lista_vazia_esta_presente_e_le_falso", R"({"cronometroNaTela": []})",
     [](Preferencias& p) { p.cronometroNaTela = false; }},
    {"minutos_de_texto", R"({"minutosCronometro": " 30 "})", [](Preferencias& p) { p.minutosCronometro = 30; }},
    {"minutos_reais_truncados_fora_da_lista", R"({"minutosCronometro": 44.9})", [](Preferencias&) {}},
    {"minutos_reais_inteiros", R"({"minutosCronometro": 45.0})", [](Preferencias& p) { p.minutosCronometro = 45; }},
    {"posicao_de_texto_e_fora_da_faixa", R"({"teclasX": "0.3", "teclasY": 2})",
     [](Preferencias& p) { p.posicaoTeclas = {0.3, 1.0}; }},
    {"posicao_com_y_nulo_vale_padrao", R"({"teclasX": 0.3, "teclasY": null})", [](Preferencias&) {}},
    {"posicao_com_y_ilegivel_vale_zero", R"({"teclasX": 0.3, "teclasY": "baixo"})",
     [](Preferencias& p) { p.posicaoTeclas = {0.3, 0.0}; }},
};

void PrintTo(const Recuo& linha, std::ostream* saida) { *saida << linha.nome; }

class RecuoTest : public ArmazemArquivoTest, public testing::WithParamInterface<Recuo> {};

TEST_P(RecuoTest, oddValuesInTheFileLoadByTheFallbackRules) {
    escrever(caminho, GetParam().json);
    Preferencias esperado;
    GetParam().ajuste(esperado);
    EXPECT_EQ(Preferencias::load(abrir()), esperado);
    // Odd values are the load rules' business, never a reason to set the file aside.
    EXPECT_TRUE(QFile::exists(caminho));
}

INSTANTIATE_TEST_SUITE_P(ArmazemArquivo, RecuoTest, testing::ValuesIn(recuos),
                         [](const auto& info) { return std::string(info.param.nome); });

struct Ilegivel {
    const char* nome;
    QByteArray bytes;
};

// Well-formed JSON of 5,242,889 bytes: 7 before the filler, 5 MiB of it and 2 after. Only its size
// can be the reason to refuse it.
QByteArray grandeDemais() {
    QByteArray bytes = R"({"a": ")";
    bytes += QByteArray(5 * 1024 * 1024, 'x');
    return bytes + R"("})";
}

// Some rows are broken JSON, others are valid JSON whose top level isn't an object. 1e400 follows
// the grammar but lies beyond the largest double, about 1.8e308. The binary row passes its length
// because it starts with a zero byte, which would otherwise end the string at once.
const Ilegivel ilegiveis[] = {
    {"json_cortado", R"({"estilo": "disco",)"},
    {"lista_no_topo", R"(["estilo", "disco"])"},
    {"null_no_topo", "null"},
    {"texto_no_topo", R"("disco")"},
    {"so_espacos", " \n\t "},
    {"binario", QByteArray("\x00\xff\xfe{\x01\"", 6)},
    {"aninhamento_profundo", QByteArray(200000, '[')},
    {"objeto_aninhado_demais", QByteArray(2000, '{').prepend("{\"a\":")},
    {"numero_alem_do_double", R"({"teclasX": 1e400})"},
    {"nan_escrito", R"({"teclasX": NaN})"},
    {"grande_demais", grandeDemais()},
};

void PrintTo(const Ilegivel& linha, std::ostream* saida) { *saida << linha.nome; }

class IlegivelTest : public ArmazemArquivoTest, public testing::WithParamInterface<Ilegivel> {};

TEST_P(IlegivelTest, isKeptAsideAndTheDefaultsAreUsed) {
    escrever(caminho, GetParam().bytes);
    auto armazem = abrir();

    EXPECT_EQ(Preferencias::load(armazem), Preferencias{});
    EXPECT_EQ(ler(caminho + sufixoDoDia), GetParam().bytes);
    // ASSERT and not EXPECT, because front() on an empty list is undefined.
    ASSERT_EQ(avisos().size(), 1);
    EXPECT_TRUE(avisos().front().contains(caminho + sufixoDoDia)) << avisos().front().toStdString();

    // With the bad file out of the way the store must be able to write again, and that write must
    // leave the set-aside bytes alone.
    armazem.set("estilo", "disco");
    EXPECT_EQ(abrir().string("estilo"), "disco");
    EXPECT_EQ(ler(caminho + sufixoDoDia), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(ArmazemArquivo, IlegivelTest, testing::ValuesIn(ilegiveis),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(ArmazemArquivoTest, aFileSetAsideNeverReplacesAnEarlierOne) {
    escrever(caminho + sufixoDoDia, "anterior");
    escrever(caminho, "{");
    // Opened only for its effect: the bad file is moved aside on construction. The name for this
    // second is taken, so the new copy gets "-2".
    abrir();
    EXPECT_EQ(ler(caminho + sufixoDoDia), "anterior");
    EXPECT_EQ(ler(caminho + sufixoDoDia + "-2"), "{");
}

// Four older copies and the new one make five, so the two oldest go: 20240101-000000 and
// 20251231-235959. The one ending in "-2" counts as newer than its namesake and stays.
TEST_F(ArmazemArquivoTest, onlyTheThreeNewestCopiesSetAsideAreKeptAndTheNewOneIsNamed) {
    const QString base = caminho + QStringLiteral(".ilegivel-");
    for (const char* data : {"20240101-000000", "20251231-235959", "20251231-235959-2", "20261216-095503"})
        escrever(base + data, data);
    // Not copies of ours: another file of the folder, and a link named like one.
    escrever(caminho + QStringLiteral(".bak"), "outro");
    escrever(pasta.filePath(QStringLiteral("alvo")), "alvo");
    // Dated 2000, the link would be the first to go if it were counted as a copy. It must stay,
    // and its target must keep its content.
    ASSERT_TRUE(QFile::link(pasta.filePath(QStringLiteral("alvo")), base + "20000101-000000"));
    escrever(caminho, "{");

    const ArmazemArquivo armazem = abrir();

    EXPECT_EQ(armazem.postoDeLado(), caminho + sufixoDoDia);
    // The pattern needs a dot after "json", so the preferences file itself is not listed.
    // QDir::System also lists a link whose target is gone.
    QStringList restantes =
        QDir(QFileInfo(caminho).absolutePath()).entryList({QStringLiteral("preferencias.json.*")}, QDir::Files | QDir::System);
    restantes.sort();
    EXPECT_EQ(restantes, (QStringList{"preferencias.json.bak", "preferencias.json.ilegivel-20000101-000000",
                                      "preferencias.json.ilegivel-20251231-235959-2",
                                      "preferencias.json.ilegivel-20261216-095503",
                                      "preferencias.json.ilegivel-20261216-095504"}));
    EXPECT_EQ(ler(pasta.filePath(QStringLiteral("alvo"))), "alvo");

    // A file that reads is not put aside, and nothing is said of it.
    EXPECT_EQ(abrir().postoDeLado(), std::nullopt);
}

TEST_F(ArmazemArquivoTest, anUnreadableFileThatCannotBeSetAsideIsNeverOverwritten) {
    escrever(caminho + sufixoDoDia, "ocupado");
    // Together with the plain name this takes 100 names, the suffixes "-2" to "-100", leaving the
    // store none to move the file to. It must then keep changes in memory and leave the unreadable
    // original as it was.
    for (int n = 2; n <= 100; ++n) escrever(caminho + sufixoDoDia + '-' + QString::number(n), "ocupado");
    escrever(caminho, "{");

    auto armazem = abrir();
    armazem.set("estilo", "disco");

    EXPECT_EQ(armazem.string("estilo"), "disco");
    EXPECT_EQ(ler(caminho), "{");
    EXPECT_FALSE(avisos().isEmpty());
}

// Zero bytes count as no preferences yet, unlike the whitespace-only row of the unreadable table,
// which is set aside with a warning.
TEST_F(ArmazemArquivoTest, anEmptyFileIsAnEmptyStore) {
    escrever(caminho, "");
    EXPECT_EQ(Preferencias::load(abrir()), Preferencias{});
    EXPECT_FALSE(QFile::exists(caminho + sufixoDoDia));
    EXPECT_TRUE(avisos().isEmpty());
}

TEST_F(ArmazemArquivoTest, entriesOfUnknownKindsSurviveOtherChanges) {
    escrever(caminho, R"({"futuro": {"a": [1, "b"]}, "misturada": [1, "b"], "nada": null, "estilo": "anel"})");
    auto armazem = abrir();
    // The typed reader sees nothing here, yet the entry must survive when another key is written.
    // Otherwise saving one preference would erase data the store doesn't understand.
    EXPECT_FALSE(armazem.object("futuro"));
    EXPECT_FALSE(armazem.object("misturada"));

    armazem.set("estilo", "disco");
    armazem.remover("nada");
    const QJsonObject gravado = QJsonDocument::fromJson(ler(caminho)).object();
    EXPECT_EQ(gravado.value("futuro").toObject().value("a").toArray().size(), 2);
    EXPECT_EQ(gravado.value("misturada").toArray().size(), 2);
    EXPECT_FALSE(gravado.contains("nada"));
    EXPECT_EQ(gravado.value("estilo").toString(), "disco");

    // Setting the key itself does replace such an entry.
    armazem.set("futuro", true);
    EXPECT_EQ(abrir().valor("futuro"), Valor{true});
}

TEST_F(ArmazemArquivoTest, settingTheSameValueAgainDoesNotRewriteTheFile) {
    auto armazem = abrir();
    armazem.set("estilo", "disco");
    // A stand-in written behind the store's back shows whether the store wrote again.
    escrever(caminho, "{}");
    armazem.set("estilo", "disco");
    armazem.remover("ausente");
    EXPECT_EQ(ler(caminho), "{}");
    // A real change must still reach the disk, which shows that the earlier silence came from
    // equal values and not from a store that had stopped writing.
    armazem.set("estilo", "anel");
    EXPECT_EQ(abrir().string("estilo"), "anel");
}

TEST_F(ArmazemArquivoTest, missingFoldersAreCreatedOwnerOnlyAndTheFileIsOwnerOnly) {
    // Moves the path below three folders that don't exist, so the store has to create each of
    // them.
    caminho = pasta.filePath(QStringLiteral("a/b/tarvelo/preferencias.json"));
    auto armazem = abrir();
    EXPECT_FALSE(QFileInfo::exists(pasta.filePath(QStringLiteral("a")))) << "nothing is written only to read";

    armazem.set("estilo", "disco");
    EXPECT_EQ(modo(caminho), 0600U);
    for (const char* p : {"a", "a/b", "a/b/tarvelo"}) EXPECT_EQ(modo(pasta.filePath(p)), 0700U) << p;
}

TEST_F(ArmazemArquivoTest, anExistingFileBecomesOwnerOnlyAtTheNextWrite) {
    escrever(caminho, R"({"estilo": "anel"})");
    // Starts from a file readable by everyone, so the 0600 below can only come from the store's
    // write.
    ASSERT_EQ(::chmod(QFile::encodeName(caminho).constData(), 0644), 0);
    auto armazem = abrir();
    armazem.set("estilo", "disco");
    EXPECT_EQ(modo(caminho), 0600U);
}

TEST_F(ArmazemArquivoTest, aWriteFailureIsLoggedAndTheValueStillChanges) {
    // A plain file where the folder should be: no write can succeed, whatever the user's rights.
    escrever(pasta.filePath(QStringLiteral("tarvelo")), "no lugar da pasta");
    auto armazem = abrir();
    armazem.set("estilo", "disco");
    EXPECT_EQ(armazem.string("estilo"), "disco");
    // One failed write gives one warning, and opening the store adds none.
    EXPECT_EQ(avisos().size(), 1);
}

// Changes the environment of the whole process, so TearDown has to put it back for the tests that
// follow.
class CaminhoPadraoTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pasta.isValid());
        home = qgetenv("HOME");
        xdg = qgetenv("XDG_CONFIG_HOME");
        // qgetenv gives empty bytes both for an unset and for an empty variable; this flag tells
        // them apart, so that TearDown unsets only what was unset.
        tinhaXdg = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        // Keeps the fallback path inside the temporary folder and away from the real user's
        // settings.
        qputenv("HOME", QFile::encodeName(pasta.path()));
    }
    void TearDown() override {
        qputenv("HOME", home);
        if (tinhaXdg) {
            qputenv("XDG_CONFIG_HOME", xdg);
        } else {
            qunsetenv("XDG_CONFIG_HOME");
        }
    }
    QString padraoNoHome() const { return pasta.path() + QStringLiteral("/.config/tarvelo/preferencias.json"); }

    QTemporaryDir pasta;
    QByteArray home, xdg;
    bool tinhaXdg = false;
};

TEST_F(CaminhoPadraoTest, followsAnAbsoluteXdgConfigHome) {
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(pasta.filePath(QStringLiteral("cfg"))));
    EXPECT_EQ(ArmazemArquivo::caminhoPadrao(), pasta.filePath(QStringLiteral("cfg/tarvelo/preferencias.json")));

    // A store built without arguments must write to the default path, which the explicit path on
    // the next line confirms.
    ArmazemArquivo().set("estilo", "disco");
    EXPECT_EQ(ArmazemArquivo(pasta.filePath(QStringLiteral("cfg/tarvelo/preferencias.json"))).string("estilo"),
              "disco");
}

// A relative value is ignored like an empty one, as the XDG base directory rules ask; otherwise
// the location would depend on the current folder.
TEST_F(CaminhoPadraoTest, fallsBackToDotConfigWhenXdgConfigHomeIsUnsetEmptyOrRelative) {
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(ArmazemArquivo::caminhoPadrao(), padraoNoHome());
    qputenv("XDG_CONFIG_HOME", "");
    EXPECT_EQ(ArmazemArquivo::caminhoPadrao(), padraoNoHome());
    qputenv("XDG_CONFIG_HOME", "relativa/cfg");
    EXPECT_EQ(ArmazemArquivo::caminhoPadrao(), padraoNoHome());
}

}  // namespace
}  // namespace tarvelo
