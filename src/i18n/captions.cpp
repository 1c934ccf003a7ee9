/*
 * Holds the tables that give each window's controls their captions in the working language, and
 * the program's further messages in English, Hungarian and Spanish. captionsFor walks one window's
 * table and turns each row into a pair of control name and text. Ordinary rows look their text up
 * by number. The topic-menu row becomes one pair per entry of kTopicCaptions, Hungarian gets the
 * table's fixed literals after them, and a window with names gets a last pair for its title.
 * extraText finds a message by its Extra id, and bankCause chooses the message for an item bank's
 * error number.
 */
#include "i18n/captions.h"

#include <stdexcept>

#include "core/error.h"
#include "i18n/texts.h"

namespace i18n {

// The topic menu's entries in menu order, not in order of text number: the entry at position i
// becomes the control "...(i)", so moving a row changes which menu item gets which text. An entry
// whose strings are null has no fixed Hungarian caption and gets only the text looked up by its
// number.
const std::array<TopicCaption, 22> kTopicCaptions{{
    {42, nullptr, nullptr},
    {43, "Ige_Időhasználat", "Ige_Időhasználat"},
    {44, nullptr, nullptr},
    {45, nullptr, nullptr},
    {46, nullptr, nullptr},
    {64, "&Főnév", "Főnév"},
    {90, nullptr, nullptr},
    {92, nullptr, nullptr},
    {91, "Függő beszéd", "Függő beszéd"},
    {47, "Igekötők", "Igekötők"},
    {48, nullptr, nullptr},
    {50, nullptr, nullptr},
    {51, nullptr, nullptr},
    {52, nullptr, nullptr},
    {55, nullptr, nullptr},
    {56, nullptr, nullptr},
    {53, nullptr, nullptr},
    {54, nullptr, nullptr},
    {57, nullptr, nullptr},
    {58, nullptr, nullptr},
    {49, nullptr, nullptr},
    {59, nullptr, nullptr},
}};

// A window whose names are left empty: captionsFor adds no title pair for it and leaves msgTitle
// as it was passed in.
const WindowCaptions kQuizspCaptions{
    "Quizsp",
    {{"activities", 60}, {"practice", 31}, {"test", 32}, {"database", 33}, {"change", 74}, {"ok", 0},
     {"Exi", 1}, {"mnuhelp", 25}, {"mnuworklang", 28}, {"mnuhow", 29}, {"mnuabout", 30}},
    {},
    {},
};

// The row with a null control name gives a pair with an empty name; every number is passed to
// text() with the language base.
const WindowCaptions kSobreCaptions{
    "sobre",
    {{nullptr, 89}, {"Command1", 0}, {"Label1", 65}, {"Label3", 88}},
    {},
    {},
};

// The kTopicItems row stands for the whole topic menu and grows into 22 pairs, mnutopicItem(0) to
// mnutopicItem(21). The four names run English, Hungarian, Spanish, French, the order of the bases
// in captionsFor.
const WindowCaptions kForm1Captions{
    "Form1",
    {{"Command1", 12}, {"Command2", 4}, {"Command3", 8}, {"Command4", 15}, {"Command5", 13}, {"Command6", 7},
     {"Command7", 9}, {"Command8", 10}, {"Command10", 2}, {"Command11", 14}, {"Label5", 63}, {"Label6", 61},
     {"Label11", 62}, {"mnuTasks", 26}, {"mnuPractice", 31}, {"mnuTest", 32}, {"mnuDatabase", 33},
     {"mnuOptions", 39}, {"mnuFonts", 40}, {"mnutopic", 41}, {"mnutopicItem", kTopicItems}},
    {},
    {"Database", "Adatbázis", "Base de datos", "Base de données"},
};

// The only table here with Hungarian literals. In Hungarian they come after the pairs looked up by
// number, so Command2 appears twice: first with text 5, then with "To&vább". The literal with null
// text brings in the fixed topic captions for mnuTopicItem.
const WindowCaptions kSpgyakCaptions{
    "Spgyak",
    {{"Command1", 6}, {"Command2", 5}, {"Command3", 2}, {"Command5", 7}, {"Command6", 4}, {"Command7", 8},
     {"Command8", 9}, {"Command9", 10}, {"Command10", 5}, {"mnuTasks", 26}, {"mnuSettings", 27},
     {"mnuPractice", 31}, {"mnuTest", 32}, {"mnuDatabase", 33}, {"mnuParameters", 34}, {"mnuNumber", 35},
     {"mnuDelay", 36}, {"mnuLevel", 37}, {"mnustart", 38}, {"mnuTopic", 41}, {"mnuTopicItem", kTopicItems},
     {"Label28", 61}, {"Label29", 62}, {"Label23", 68}, {"Label24", 76}},
    {{"Command2", "To&vább"},
     {"Command10", "To&vább"},
     {"Command5", "&Első"},
     {"Command7", "Viss&za"},
     {"Command8", "Tová&bb"},
     {"mnustart", "&Kezdőpont..."},
     // the fixed Hungarian topic items come from the topic table
     {"mnuTopicItem", nullptr}},
    {"Practice", "Gyakorlás", "Ejercicio", "Exercice"},
};

// Several controls share a text number (Command2 and Command4 use 5; mnuDelay and Label20 use 36),
// so changing one of these texts changes every control that uses it.
const WindowCaptions kSptestCaptions{
    "Sptest",
    {{"Command2", 5}, {"Command3", 2}, {"Command4", 5}, {"Command5", 11}, {"Command6", 4}, {"mnuTasks", 26},
     {"mnuSettings", 27}, {"mnuPractice", 31}, {"mnuTest", 32}, {"mnuDatabase", 33}, {"mnuParameters", 34},
     {"mnuNumber", 35}, {"mnuDelay", 36}, {"mnuStart", 38}, {"Label20", 36}, {"Label19", 35}, {"Label17", 83}},
    {},
    {"Test", "Teszt", "Test", "Test"},
};

// Its names become msgTitle and go into the title pair; a French base gets the fourth name here,
// though extraText has no French.
const WindowCaptions kHibatstCaptions{
    "Hibatst",
    {{"Command1", 2}, {"Command2", 7}, {"Command3", 8}, {"Command4", 5}, {"Command5", 9}, {"Command6", 4},
     {"Command7", 10}, {"Command8", 6}, {"Label21", 67}},
    {},
    {"Failed items", "Hibás feleletek", "Soluciones erróneas", "Erreurs"},
};

namespace {

// Builds an indexed control name: item("mnutopicItem", 3) gives "mnutopicItem(3)". The name is
// read as Latin-1, so control names must keep to it.
QString item(const char* array, int index) {
    return QString::fromLatin1(array) + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

}  // namespace

// The text that text_id gives for 81, four dashes set off by two spaces on each side, then the
// window's own title, e.g. "...  ----  Practice".
QString composedTitle(const QString& msgTitle) { return text_id(81) + QStringLiteral("  ----  ") + msgTitle; }

// Returns the table's rows in order, then any Hungarian literals, then the title pair. msgTitle is
// read as well as written: the table's name for langBase replaces it, and when langBase is none of
// the four bases the value passed in stays and still goes into the title pair.
std::vector<std::pair<QString, QString>> captionsFor(const WindowCaptions& table, int langBase, QString& msgTitle) {
    std::vector<std::pair<QString, QString>> out;
    for (const CaptionRow& row : table.rows) {
        // kTopicItems is a marker, not a text number: the row grows into one pair per topic
        // caption, each looked up by that caption's own number.
        if (row.offset == kTopicItems) {
            for (int i = 0; i < static_cast<int>(kTopicCaptions.size()); ++i)
                out.emplace_back(item(row.control, i), text(kTopicCaptions[static_cast<std::size_t>(i)].offset, langBase));
            // Skips the ordinary lookup so that the marker is never passed to text() as a number.
            continue;
        }
        // A row without a control name gives an empty name; the text comes from its number in the
        // given language.
        out.emplace_back(row.control ? QString::fromLatin1(row.control) : QString(), text(row.offset, langBase));
    }
    // Literals count only for Hungarian; with any other base the table's hungarian list is passed
    // over.
    if (langBase == kHungarian) {
        for (const Literal& lit : table.hungarian) {
            // A literal with text is one fixed caption for one control, read as UTF-8.
            if (lit.text) {
                out.emplace_back(QString::fromLatin1(lit.control), QString::fromUtf8(lit.text));
                continue;
            }
            // A literal without text stands for the topic menu under its control name. Only topics
            // with a fixed Hungarian caption add a pair, with the same index as in the loop above:
            // the entry at position 5 (number 64) adds "mnuTopicItem(5)".
            for (int i = 0; i < static_cast<int>(kTopicCaptions.size()); ++i)
                if (const char* fixed = kTopicCaptions[static_cast<std::size_t>(i)].hungarianMenu)
                    out.emplace_back(item(lit.control, i), QString::fromUtf8(fixed));
        }
    }
    // Only names[0] is tested: a table whose names were left empty has a null there and gets no
    // title pair.
    if (table.names[0]) {
        // Must keep the order of the names in the tables: English, Hungarian, Spanish, French.
        const int bases[] = {kEnglish, kHungarian, kSpanish, kFrench};
        // At most one base matches; if none does, msgTitle keeps its value.
        for (int i = 0; i < 4; ++i)
            if (langBase == bases[i]) msgTitle = QString::fromUtf8(table.names[static_cast<std::size_t>(i)]);
        // The title pair is the one with an empty control name (apart from a row without a
        // control).
        out.emplace_back(QString(), composedTitle(msgTitle));
    }
    return out;
}

namespace {

// One message in three languages, each in UTF-8; there is no French column.
struct ExtraRow {
    Extra id;
    const char* en;
    const char* hu;
    const char* es;
};

// Searched from the top by extraText, so an id listed twice uses its first row. %1 and %2 mark
// where values go; the Hungarian point tip names %5 before %4, so values are matched by number,
// not by place in the sentence. Texts holding | are lists of column or mode names in order, and &
// marks the access-key letter.
const ExtraRow kExtraTexts[] = {
    {Extra::BankCannotBeOpened,
     "The item bank cannot be opened.",
     "Az adatbázist nem lehet megnyitni.",
     "No se puede abrir la base de datos."},
    {Extra::ReorderFailed,
     "The order of the sentences could not be changed. Nothing has been changed: every sentence keeps its "
     "place.",
     "A mondatok sorrendjét nem lehetett megváltoztatni. Semmi sem változott: minden mondat a helyén maradt.",
     "No se ha podido cambiar el orden de las oraciones. No se ha cambiado nada: cada oración sigue en su "
     "lugar."},
    {Extra::BankInUse,
     "The item bank %1 is in use by another program. Close that program, or wait a moment, and try again.",
     "A(z) %1 adatbázist egy másik program használja. Zárja be azt a programot, vagy várjon egy kicsit, és "
     "próbálja újra.",
     "Otro programa está usando la base de datos %1. Cierre ese programa, o espere un momento, y vuelva a "
     "intentarlo."},
    {Extra::BankDiskFull,
     "The disk that holds the item bank %1 is full. Free some space and try again.",
     "Megtelt a lemez, amelyen a(z) %1 adatbázis van. Szabadítson fel helyet, és próbálja újra.",
     "El disco que contiene la base de datos %1 está lleno. Libere espacio y vuelva a intentarlo."},
    {Extra::BankDamaged,
     "The item bank %1 is damaged. Replace it with a good copy.",
     "A(z) %1 adatbázis megsérült. Cserélje le egy ép példányra.",
     "La base de datos %1 está dañada. Sustitúyala por una copia en buen estado."},
    {Extra::BankFileReadOnly,
     "The item bank %1 is read-only: it can be read but not changed.",
     "A(z) %1 adatbázis csak olvasható: olvasni lehet, de módosítani nem.",
     "La base de datos %1 es de solo lectura: se puede leer pero no modificar."},
    {Extra::BankFolderReadOnly,
     "The folder of the item bank %1 is read-only: the bank cannot be created or changed there.",
     "A(z) %1 adatbázis mappája csak olvasható: ott az adatbázist nem lehet létrehozni vagy módosítani.",
     "La carpeta de la base de datos %1 es de solo lectura: allí no se puede crear ni modificar la base de "
     "datos."},
    {Extra::BankNotRegularFile,
     "%1 is not an ordinary file (it is a folder, a pipe, a device or a link to nothing). Nothing has been "
     "written there.",
     "A(z) %1 nem közönséges fájl (hanem mappa, csővezeték, eszköz vagy sehová sem mutató hivatkozás). Oda "
     "semmit sem írt a program.",
     "%1 no es un archivo normal (es una carpeta, una tubería, un dispositivo o un enlace a nada). No se ha "
     "escrito nada allí."},
    {Extra::BankForeign,
     "The file %1 is not an item bank of this program. It has been left as it is.",
     "A(z) %1 fájl nem ennek a programnak az adatbázisa. A fájl változatlan maradt.",
     "El archivo %1 no es una base de datos de este programa. Se ha dejado tal como estaba."},
    {Extra::BankMissing,
     "The item bank %1 cannot be found.",
     "A(z) %1 adatbázis nem található.",
     "No se encuentra la base de datos %1."},
    {Extra::BankOtherFailure,
     "The item bank %1 cannot be used.",
     "A(z) %1 adatbázist nem lehet használni.",
     "No se puede usar la base de datos %1."},
    {Extra::DuplicateSerial,
     "The serial number %1 belongs to another item already. Please give this item another number.",
     "A(z) %1 sorszám már egy másik mondaté. Kérem, adjon ennek a mondatnak másik sorszámot.",
     "El número %1 ya pertenece a otra oración. Por favor, dé otro número a esta oración."},
    {Extra::NewItemNotBegun,
     "A new item could not be begun.",
     "Új mondatot nem lehetett kezdeni.",
     "No se ha podido empezar una oración nueva."},
    {Extra::BankChangedUnder,
     "Another program changed the sentences of the item bank %1 while this window was open. The answers "
     "scored so far are kept; please start again.",
     "Egy másik program megváltoztatta a(z) %1 adatbázis mondatait, amíg ez az ablak nyitva volt. Az eddig "
     "értékelt válaszok megmaradnak; kérem, kezdje újra.",
     "Otro programa ha cambiado las oraciones de la base de datos %1 mientras esta ventana estaba abierta. "
     "Las respuestas evaluadas hasta ahora se conservan; por favor, vuelva a empezar."},
    // The editor's own checks of an item, and its search by plain words.
    {Extra::ItemNotStored,
     "This item has not been stored. Please correct it:",
     "Ezt a mondatot a program nem mentette el. Kérem, javítsa ki:",
     "Esta oración no se ha guardado. Por favor, corríjala:"},
    {Extra::ItemSerial,
     "Serial number: it must be a whole number from 1 to 32767.",
     "Sorszám: 1 és 32767 közötti egész szám lehet.",
     "Número: debe ser un número entero de 1 a 32767."},
    {Extra::ItemLevel,
     "Level: it must be 1, 2 or 3.",
     "Szint: 1, 2 vagy 3 lehet.",
     "Nivel: debe ser 1, 2 o 3."},
    {Extra::ItemOrderKey,
     "Order key: it must be a whole number from 1 to 3000.",
     "Sorrendkulcs: 1 és 3000 közötti egész szám lehet.",
     "Clave de orden: debe ser un número entero de 1 a 3000."},
    {Extra::ItemTopic,
     "Topic: choose one from the Topics menu.",
     "Téma: válasszon egyet a Téma menüből.",
     "Tema: elija uno en el menú Tema."},
    {Extra::ItemSentenceEmpty,
     "Sentence: it is empty.",
     "Mondat: üres.",
     "Oración: está vacía."},
    {Extra::ItemGap,
     "Sentence: it must have exactly one gap, written as _____ (five underscores).",
     "Mondat: pontosan egy hiány kell bele, így: _____ (öt aláhúzásjel).",
     "Oración: debe tener exactamente un hueco, escrito _____ (cinco guiones bajos)."},
    {Extra::ItemGapTooLong,
     "Sentence: the gap is longer than five underscores.",
     "Mondat: a hiány hosszabb öt aláhúzásjelnél.",
     "Oración: el hueco tiene más de cinco guiones bajos."},
    {Extra::ItemFillerEmpty,
     "Option %1: it is empty.",
     "%1 válasz: üres.",
     "Opción %1: está vacía."},
    {Extra::ItemFillersSame,
     "Option %1: it is the same as another option.",
     "%1 válasz: ugyanaz, mint egy másik válasz.",
     "Opción %1: es igual que otra opción."},
    {Extra::ItemRightLetter,
     "Right letter: it must be A, B, C or D.",
     "Helyes betű: A, B, C vagy D lehet.",
     "Letra correcta: debe ser A, B, C o D."},
    {Extra::ItemSolutionLacksSentence,
     "Solution: it must contain the sentence with the right option in the gap.",
     "Megoldás: tartalmaznia kell a mondatot a helyes válasszal a hiány helyén.",
     "Solución: debe contener la oración con la opción correcta en el hueco."},
    {Extra::ItemSolutionEmpty,
     "Solution: it is empty.",
     "Megoldás: üres.",
     "Solución: está vacía."},
    {Extra::ItemOldLetters,
     "Sentence or solution: write ő and ű, not õ and û.",
     "Mondat vagy megoldás: ő-t és ű-t írjon, ne õ-t és û-t.",
     "Oración o solución: escriba ő y ű, no õ ni û."},
    {Extra::SearchWords,
     "Or type words: they are looked for in the sentence, the options and the solution.",
     "Vagy írjon be szavakat: a program a mondatban, a válaszokban és a megoldásban keresi őket.",
     "O escriba palabras: se buscan en la oración, las opciones y la solución."},
    // The learner's progress.
    {Extra::ProgressTitle, "Progress", "Haladás", "Progreso"},
    {Extra::ProgressOption, "P&rogress", "&Haladás", "P&rogreso"},
    {Extra::ProgressPlot, "Your test scores", "Tesztjeinek eredménye", "Resultados de sus pruebas"},
    {Extra::ProgressPlotEmpty,
     "No test taken yet: every test's score will be shown here.",
     "Még nem írt tesztet: itt minden teszt eredménye látható lesz.",
     "Todavía no ha hecho ninguna prueba: aquí se verá el resultado de cada una."},
    {Extra::ProgressTestColumns, "Date|Mode|Sentences|Items|Right|Score", "Dátum|Mód|Mondatok|Db|Helyes|Eredmény",
     "Fecha|Modo|Oraciones|Núm.|Correctas|Resultado"},
    {Extra::ProgressModes, "in order|at random|timed", "sorrendben|véletlenszerűen|időre",
     "en orden|al azar|con tiempo"},
    {Extra::ProgressAllItems, "all items", "minden mondat", "todas las oraciones"},
    {Extra::ProgressFrom, "from item %1", "%1. mondattól", "desde la %1"},
    {Extra::ProgressPointTip, "%1\n%2, %3\n%4 of %5 right: %6", "%1\n%2, %3\n%5 mondatból %4 helyes: %6",
     "%1\n%2, %3\n%4 de %5 correctas: %6"},
    {Extra::ProgressTopics, "Topics, weakest first", "Témák, a leggyengébb elöl", "Temas, el más débil primero"},
    {Extra::ProgressTopicColumns, "Topic|Answers|Right|Last 30 days|Last practised",
     "Téma|Válasz|Helyes|Utolsó 30 nap|Utoljára gyakorolva", "Tema|Respuestas|Correctas|Últimos 30 días|Última práctica"},
    {Extra::ProgressWeakest, "Weakest items", "Leggyengébb mondatok", "Oraciones más débiles"},
    {Extra::ProgressItemColumns, "No.|Sentence|Failed|Last failed", "Sz.|Mondat|Hibás|Utoljára hibás",
     "N.º|Oración|Fallos|Último fallo"},
    {Extra::ProgressMistakes, "My mistakes", "Hibáim", "Mis errores"},
    {Extra::ProgressMistakesCount,
     "%1 items failed and not yet answered right on two different days since.",
     "%1 elrontott mondat, amelyre azóta még nem válaszolt helyesen két különböző napon.",
     "%1 oraciones falladas y aún no respondidas bien en dos días distintos desde entonces."},
    {Extra::ProgressPractise, "&Practise them (%1)", "&Gyakorlás (%1)", "&Practicarlas (%1)"},
    {Extra::ProgressTest, "&Test on them (%1)", "&Teszt belőlük (%1)", "Pr&ueba con ellas (%1)"},
    {Extra::ProgressExport, "&Export for a teacher...", "E&xportálás tanárnak...", "E&xportar para un profesor..."},
    {Extra::ProgressExportPrompt,
     "Write the test history (CSV, for a spreadsheet) to this file:",
     "A tesztek listája (CSV, táblázatkezelőhöz) ebbe a fájlba kerül:",
     "Escribir el historial de pruebas (CSV, para una hoja de cálculo) en este archivo:"},
    {Extra::ProgressExported, "The test history has been written to %1.", "A tesztek listája a(z) %1 fájlba került.",
     "El historial de pruebas se ha escrito en %1."},
    {Extra::ProgressExportFailed, "The test history could not be written to %1: %2",
     "A tesztek listáját nem lehetett a(z) %1 fájlba írni: %2",
     "No se ha podido escribir el historial de pruebas en %1: %2"},
    {Extra::ProgressClear, "C&lear my history...", "&Minden előzmény törlése...", "&Borrar mi historial..."},
    {Extra::ProgressClearConfirm,
     "Forget every test and answer recorded so far? This cannot be undone.",
     "Elfelejti az eddig rögzített összes tesztet és választ? Ezt nem lehet visszavonni.",
     "¿Olvidar todas las pruebas y respuestas registradas hasta ahora? No se puede deshacer."},
    {Extra::ProgressClose, "&Close", "&Bezárás", "&Cerrar"},
    {Extra::ProgressNoHistory,
     "No history is being kept: the progress file %1 cannot be used.",
     "A program most nem jegyzi meg az előzményeket: a(z) %1 fájlt nem lehet használni.",
     "No se está guardando ningún historial: no se puede usar el archivo de progreso %1."},
    {Extra::ProgressKeptAside,
     "The progress file %1 could not be read (it is damaged or not a progress file). It has been kept as %2, "
     "and a new one has been started.",
     "A(z) %1 haladási fájlt nem lehetett beolvasni (megsérült, vagy nem haladási fájl). A program %2 néven "
     "megőrizte, és újat kezdett.",
     "No se ha podido leer el archivo de progreso %1 (está dañado o no es un archivo de progreso). Se ha "
     "guardado como %2 y se ha empezado uno nuevo."},
    {Extra::ProgressOff,
     "The progress file %1 cannot be used (%2). Practice and tests work as always, but nothing is remembered "
     "for the Progress window this time.",
     "A(z) %1 haladási fájlt nem lehet használni (%2). A gyakorlás és a teszt a szokott módon működik, de most "
     "semmi sem kerül a Haladás ablakba.",
     "No se puede usar el archivo de progreso %1 (%2). La práctica y las pruebas funcionan como siempre, pero "
     "esta vez no se guarda nada para la ventana Progreso."},
    {Extra::ProgressLink, "See your progress", "Az Ön haladása", "Ver su progreso"},
    {Extra::RunningLine, "%1 / %2 · %3 right", "%1 / %2 · %3 helyes", "%1 / %2 · %3 correctas"},
    {Extra::RunningLineOpen, "%1 · %2 right", "%1 · %2 helyes", "%1 · %2 correctas"},
    {Extra::SecondsLeft, "%1 s left", "még %1 mp", "quedan %1 s"},
};

}  // namespace

// Searches kExtraTexts row by row for the id. Hungarian and Spanish bases get their own column;
// any other base, such as English or French, gets the English text. An id with no row throws
// std::logic_error instead of giving an empty text.
QString extraText(Extra id, int langBase) {
    for (const ExtraRow& row : kExtraTexts) {
        if (row.id != id) continue;
        if (langBase == kHungarian) return QString::fromUtf8(row.hu);
        if (langBase == kSpanish) return QString::fromUtf8(row.es);
        return QString::fromUtf8(row.en);
    }
    throw std::logic_error("an extra text the table lacks");
}

// Chooses the message for an error number from qz. Numbers not listed here, unknown ones included,
// get BankOtherFailure, which only says that the bank cannot be used.
Extra bankCause(int errorNumber) {
    switch (errorNumber) {
    case qz::ErrLocked: return Extra::BankInUse;
    case qz::ErrDiskFull: return Extra::BankDiskFull;
    case qz::ErrDamaged: return Extra::BankDamaged;
    case qz::ErrReadOnly: return Extra::BankFileReadOnly;
    case qz::ErrFolderReadOnly: return Extra::BankFolderReadOnly;
    case qz::ErrNotRegularFile: return Extra::BankNotRegularFile;
    case qz::ErrNotDatabase: return Extra::BankForeign;
    case qz::ErrFileNotFound: return Extra::BankMissing;
    default: return Extra::BankOtherFailure;
    }
}

}  // namespace i18n
