/*
 * Holds the fixed texts of the desktop window as named constants: message box titles, buttons with
 * their tooltips, page tab names, menu captions and the labels of several dialogs. Each is an
 * inline constexpr pointer to a string literal, so every file that includes this header shares one
 * definition, the texts live for the whole run and nothing here changes at run time.
 */
#pragma once

// Captions and messages of the desktop window.

namespace korvane::ui {

// Message box titles, one for each kind of message: error, information, warning, attention and a
// confirmation question.
inline constexpr const char* CaptionError = "Ошибка";
inline constexpr const char* CaptionInformation = "Информация";
inline constexpr const char* CaptionWarning = "Предупреждение";
inline constexpr const char* CaptionAttention = "Внимание!";
inline constexpr const char* CaptionQuestion = "Подтверждение";

// Buttons come in pairs of caption and tooltip; the tooltips say that OK keeps the edits and
// Cancel drops them and closes the window.
inline constexpr const char* ButtonOk = "ОК";
inline constexpr const char* ButtonOkHint = "Сохранить изменения";
inline constexpr const char* ButtonCancel = "Отмена";
inline constexpr const char* ButtonCancelHint = "Отменить изменения и закрыть окно";

// Pages.
inline constexpr const char* PageDraws = "Архив тиражей";
// Several tab names read the same as the menu captions below, but they are separate constants, so
// renaming a page leaves its menu caption as it was.
inline constexpr const char* PageCombs = "Комбинации";
inline constexpr const char* PageStat = "Статистика";
inline constexpr const char* PageGraphs = "Графики";
inline constexpr const char* PageCard = "Карта";
inline constexpr const char* PageLayout = "Схема";
inline constexpr const char* PageWeek = "Неделя";
inline constexpr const char* PageStakes = "Ставки";
inline constexpr const char* PageRatings = "Рейтинг";
inline constexpr const char* PageTables = "Регуляры";
inline constexpr const char* PageSystems = "Системы";
inline constexpr const char* PageScript = "Сценарий";

// The hints of the statistics table's column captions, in column order.
inline constexpr const char* StatColumnHints[20] = {
    "Значение статистики",
    "Сколько раз значение встретилось в анализируемых тиражах",
    "Доля значения среди всех встреченных значений, %",
    "Норма: ожидаемое количество по распределению на полном наборе комбинаций",
    "Отклонение: количество минус норма",
    "Отклонение в процентах от нормы",
    "Глубина: сколько тиражей назад значение встретилось последний раз (1 — в последнем "
    "анализируемом тираже)",
    "Глубина в процентах от наибольшей глубины в таблице",
    "Вес значения по весовым коэффициентам",
    "Номер тиража, в котором значение встретилось последний раз",
    "Наименьший интервал между появлениями значения, в тиражах",
    "Средний интервал между появлениями значения, в тиражах",
    "Наибольший интервал между появлениями значения, в тиражах",
    "ПРД: ожидаемый тираж следующего появления — последний тираж плюс средний период",
    "СТФ: ожидаемый тираж следующего появления — последний тираж × (количество + 1) / "
    "количество",
    "КРН: ожидаемый тираж следующего появления — (последний тираж + 1) × (количество + 2) / "
    "(количество + 1)",
    "Факт: тираж, в котором значение на самом деле появилось после анализируемых (при смещении "
    "назад)",
    "Ожидание по ПРД минус фактический тираж",
    "Ожидание по СТФ минус фактический тираж",
    "Ожидание по КРН минус фактический тираж",
};

// Said on the archive page while the archive is empty.
inline constexpr const char* EmptyArchiveHint =
    "Архив тиражей пуст. Загрузите тиражи с сайта лотереи: меню «Архив тиражей» → «Загрузка» "
    "(F3), или из файла: «Импорт из CSV-файла», или введите их: «Добавить».";

// Menus.
inline constexpr const char* MenuFile = "Файл";
inline constexpr const char* MenuLanguage = "Язык интерфейса";
inline constexpr const char* MenuDraws = "Архив тиражей";
// Names the download of draws at start-up, which the start-up tests drive through
// DownloadDrawsOnStart in Korvane.frm: 0 asks, 1 downloads without asking, 2 never downloads.
inline constexpr const char* MenuAutoDownload = "Автозагрузка при запуске программы";
inline constexpr const char* MenuCombs = "Комбинации";
inline constexpr const char* MenuStat = "Статистика";
inline constexpr const char* MenuStakes = "Ставки";
inline constexpr const char* MenuRatings = "Рейтинг";
// E0..n are the efficiency columns of the ratings table; the command-line ratings header shows
// them as E0 to E3, one for each match count from zero to three.
inline constexpr const char* MenuRatingsEff = "Эффективность (столбцы E0..n)";
inline constexpr const char* MenuTables = "Регуляры";
inline constexpr const char* MenuSystems = "Системы";
// MenuScriptLibrary and MenuLibrary, and the two Rate captions, are separate constants with equal
// texts, so editing one pair leaves the other unchanged.
inline constexpr const char* MenuScriptLibrary = "Online-каталог сценариев";
inline constexpr const char* MenuScriptLibraryRate = "Оценить";
inline constexpr const char* MenuLibrary = "Online-каталог сценариев";
inline constexpr const char* MenuLibraryRate = "Оценить";
inline constexpr const char* MenuView = "Вид";
inline constexpr const char* MenuHelp = "Справка";

// Archive page.
inline constexpr const char* OffsetLabel = "Смещение назад:";
// The offset counts draws back from the newest loaded one; the command-line tests show that an
// archive of 20 draws allows offsets 0 to 19.
inline constexpr const char* OffsetHint =
    "Смещение относительно последнего загруженного номера тиража";

// Draw dialog.
inline constexpr const char* DrawDialogTitle = "Данные тиража";
inline constexpr const char* DrawNumberLabel = "Номер тиража:";
inline constexpr const char* DrawNumberHint = "Номер тиража";
// Either separator is accepted, as in 1;2;3 or 0,0,0.
inline constexpr const char* DrawNumbersLabel =
    "Выпавшие числа, разделенные точкой с запятой или запятой:";
inline constexpr const char* DrawDateLabel = "Дата и время тиража:";
inline constexpr const char* DrawDateHint = "Дата проведения тиража";
inline constexpr const char* DrawTimeHint = "Время проведения тиража";

// Draw details.
inline constexpr const char* DrawInfoTitle = "Подробная информация";
inline constexpr const char* InfoProperty = "Свойство";
inline constexpr const char* InfoValue = "Значение";
inline constexpr const char* InfoColumns = "Количество столбцов:";

// Settings dialog.
inline constexpr const char* ConfigTitle = "Параметры системы";
// Stake settings come first, then the prize table with one column for matches and one for the sum,
// then the weight coefficients for count, deviation and depth that feed the weight column of the
// statistics table.
inline constexpr const char* ConfigCost = "Стоимость ставки:";
inline constexpr const char* ConfigMaxStake = "Расширенная ставка:";
inline constexpr const char* ConfigPrizes = "Размеры выигрышей:";
inline constexpr const char* ConfigPrizeMatches = "Совпадений";
inline constexpr const char* ConfigPrizeSum = "Сумма выигрыша";
inline constexpr const char* ConfigWeights = "Весовые коэффициенты";
inline constexpr const char* ConfigCount = "Количество:";
inline constexpr const char* ConfigDeviation = "Отклонение:";
inline constexpr const char* ConfigLevel = "Глубина:";
inline constexpr const char* ConfigUsePercents = "Использовать значения в %";
inline constexpr const char* ConfigUseAbs = "Использовать абсолютные значения";
inline constexpr const char* ConfigMatrixSize = "Размер матрицы:";
inline constexpr const char* ConfigSegments = "Сегменты матрицы:";
// In the command-line tests, ChannelSize=1 under [GLOBAL] in Korvane.ini grows the method list
// from 145 to 160 and adds codes such as CHN10.
inline constexpr const char* ConfigChannelSize = "Размер канала:";

// First-run dialog.
inline constexpr const char* FirstRunTitle = "Справочная информация";
// The start-up tests show this dialog when Korvane.frm holds FirstRun=1 and not on a fresh folder;
// the last entry is the checkbox that turns it off.
inline constexpr const char* FirstRunOpenHelp = "Открыть файл встроенной справочной системы";
inline constexpr const char* FirstRunManuals = "Руководства пользователя на сайте";
inline constexpr const char* FirstRunBlog = "Блог проекта";
inline constexpr const char* FirstRunSocial = "Страница проекта в социальной сети";
inline constexpr const char* FirstRunDontShow = "Больше не показывать данный диалог";

// About.
inline constexpr const char* AboutVersion = "Версия программы:";
// The data folder holds Korvane.ldr, Korvane.lsk, Korvane.ini and Korvane.frm; the tests choose it
// with --data-dir or KORVANE_DATA_DIR, and an installed program falls back to XDG_DATA_HOME or the
// home folder.
inline constexpr const char* AboutDataFolder = "Папка данных:";

}  // namespace korvane::ui
