// The two help texts of the How-to window, in the three working languages.
// Hungarian: each long run of blanks of the original layout is a paragraph
// break here; the double blanks inside the sentences are part of the text.
// English and Spanish say the same things, in the words of the program's
// menus and buttons in that language.
#pragma once

namespace form3_texts {

// The first Hungarian part, shown in Label1 when the working language is Hungarian. The adjacent
// literals are joined into one string: a seven-blank run that indents the first paragraph, that
// paragraph, "\n" as the break the word-wrapped label shows, then the second paragraph and one
// trailing blank. Form3 decodes it with QString::fromUtf8, so the accented letters must stay UTF-8
// in the source file.
inline constexpr const char* kPart1 =
    "       " "A tanuló két gyakorlási forma közül választhat: Gyakorlás és Teszt. A válasz megadása mindkét esetben a megfelelő billentyűk (a, b, c, d) leütésével, vagy a betűk előtt levő kis karikára való kattintással, majd az \"Enter\" billentyű leütésével vagy a \"Következő\" gombra való kattintással történik."
    "\n" "Ha a \"Gyakorlás\" formát választjuk, a helyes és a  helytelen választ egy zöld, illetve egy piros mező megjelenése mutatja. \"Teszt\" üzemmódban a helytelen válaszokat csak utólag nézhetjük meg. \"Gyakorlás\" üzemmódban a tanuló beállíthatja a nehézségi szintet (Szint: 1, 2, 3), a gyakorlandó nyelvtani témakört (Téma), valamint -ha kívánja- a gyakorlás kezdetét az adatbázison belül. (Az anyag 11  ötven mondatos blokkra van osztva, ezek kezdetére lehet beállítani a programot.)" " ";

// The second Hungarian part, for Label2, the taller of the two labels (2535 against 2175 twips).
// It opens with eight blanks instead of seven and has no trailing blank. Its two paragraphs cover
// the order of the sentences when no start is chosen, then the Test mode's settings and its
// evaluation.
inline constexpr const char* kPart2 =
    "        " "Ha kezdetet nem választunk, a mondatok véletlenszerű sorrendben jelennek meg. (Ugyanaz a mondat többször is sorra kerülhet.)  Az adatbázisban való szabad mozgásra (előre, illetve hátra)  nincs lehetőség: az \"Első\", \"Előző\", \"Következő\", \"Utolsó\" gombok nem működnek."
    "\n" "\"Teszt\" üzemmód választása esetén a tanuló beállíthatja a kért mondatok számát (Mondatszám), illetve tesztpontonként a várakozási időt másodpercben (Várakozás), valamint a gyakorlás kezdetét (Kezdőpont). Ha ez utóbbit nem állítjuk be, itt is véletlenszerű sorrendben jelennek meg a mondatok. Ha a mondatok számát nem állítottuk be, az \"Értékelés\" gombra való kattintással bármikor leállíthatjuk a feladatot, és kérhetjük az értékelést. Ellenkező esetben az értékelés csak akkor jelenik meg, ha a beállított számú mondaton végigmentünk. Ha a tesztben hibát követtünk el, a megfelelő mezőre rákattintva megnézhetjük az elhibázott mondatokat és megoldásukat, majd visszatérhetünk a tesztfeladathoz.";

// The first English part, which Form3 uses for every working language other than Hungarian and
// Spanish. The names in parentheses and quotes, such as Settings, Level, Topics, Starting point
// and Next, follow the English captions, so a changed caption needs the same change here.
inline constexpr const char* kPart1English =
    "       " "The learner can choose between two ways of working: Practice and Test. In both, an answer is given by pressing the matching key (a, b, c, d) or by clicking the small circle in front of the letter, and then by pressing \"Enter\" or clicking the \"Next\" button."
    "\n" "In \"Practice\", a green field shows a right answer and a red one a wrong answer at once. In \"Test\", the wrong answers can only be seen afterwards. In \"Practice\", the learner can choose the level (Settings: Level: 1, 2, 3), the grammar topic to practise (Topics) and, if wished, where in the item bank the practice starts (Starting point). (The items are arranged in blocks of about fifty sentences; the program can be set to start at the beginning of a block.)";

// The second English part, for Label2, again led by eight blanks. It quotes the First, Previous,
// Next, Last and Evaluation buttons by their English captions.
inline constexpr const char* kPart2English =
    "        " "If neither a starting point nor a topic is chosen, the sentences come in random order (the same sentence may come more than once), and there is no moving freely forwards and backwards: the \"First\", \"Previous\", \"Next\" and \"Last\" buttons are not shown."
    "\n" "In \"Test\", the learner can choose the number of sentences (Number of sentences), the time allowed for each sentence in seconds (Delay) and where the test starts (Starting point). Without a starting point the sentences come in random order here too. If no number of sentences is chosen, the test can be stopped at any time with the \"Evaluation\" button, which shows the result. Otherwise the evaluation appears when the chosen number of sentences has been answered. If there were mistakes in the test, clicking the line below the result shows the failed sentences with their solutions; then the learner can go back to the test.";

// The first Spanish part, chosen when the working language equals i18n::kSpanish. It names
// Opciones, Nivel, Tema and Punto de partida as the Spanish menus show them.
inline constexpr const char* kPart1Spanish =
    "       " "El alumno puede elegir entre dos formas de trabajo: Ejercicio y Test. En ambas se responde pulsando la tecla correspondiente (a, b, c, d) o haciendo click en el pequeño círculo delante de la letra, y después pulsando \"Enter\" o haciendo click en el botón \"Siguiente\"."
    "\n" "En \"Ejercicio\", un campo verde indica al instante una respuesta correcta y uno rojo una respuesta errónea. En \"Test\", las respuestas erróneas sólo pueden verse al final. En \"Ejercicio\", el alumno puede elegir el nivel (Opciones: Nivel: 1, 2, 3), el tema gramatical que desea practicar (Tema) y, si lo desea, el punto de la base de datos donde empieza el ejercicio (Punto de partida). (Las oraciones están ordenadas en bloques de unas cincuenta; el programa puede empezar al principio de un bloque.)";

// The second Spanish part, shown in Label2, led by eight blanks like the other second parts.
inline constexpr const char* kPart2Spanish =
    "        " "Si no se elige ni punto de partida ni tema, las oraciones aparecen en orden aleatorio (la misma oración puede salir más de una vez) y no es posible moverse libremente hacia delante y hacia atrás: los botones \"Primero\", \"Precedente\", \"Siguiente\" y \"Último\" no se muestran."
    "\n" "En \"Test\", el alumno puede elegir el número de oraciones (Número de oraciones), el tiempo disponible para cada oración en segundos (Tiempo disponible) y el punto donde empieza el test (Punto de partida). Sin punto de partida, también aquí las oraciones aparecen en orden aleatorio. Si no se elige el número de oraciones, el test puede detenerse en cualquier momento con el botón \"Evaluación\", que muestra el resultado. En caso contrario, la evaluación aparece cuando se ha respondido el número de oraciones elegido. Si hubo errores en el test, haciendo click en la línea bajo el resultado se ven las oraciones falladas con sus soluciones; después el alumno puede volver al test.";

}  // namespace form3_texts
