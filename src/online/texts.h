/*
 * Holds the Russian user-facing texts of the online features: draw download, proxy choice, HTTP
 * requests, self-update, the online libraries, the systems library and the scenario catalogue.
 * Texts containing %s or %d are printf-style formats whose arguments must match in number, order
 * and type. Several messages put "\r\r" between a heading and its detail.
 */
#pragma once

// Texts of the online services: the draw download, the proxy choice and the requests.

namespace korvane::texts {

// The draw download.
inline constexpr const char* Downloading = "Загрузка архива тиражей...";
// The download status followed by one string argument after the break.
inline constexpr const char* DownloadingWithProxy = "Загрузка архива тиражей...\r\r%s";
// Reads "Attempt <int>, proxy <string> : <int>": an int, a string, then an int, in that order.
inline constexpr const char* DownloadAttempt = "Попытка %d, proxy %s : %d";
// "Downloading draws <from> - <to>...": takes two string arguments.
inline constexpr const char* DownloadingRange = "Загрузка тиражей %s - %s...";
// The download error with one string detail, followed by a question asking whether to try again.
inline constexpr const char* DownloadRetry =
    "Ошибка загрузки архива тиражей с сайта: \"%s\"\r\rПовторить попытку?";
// Takes three strings: the two markers of the pair that was not found, then the searched text,
// which is shown in square brackets.
inline constexpr const char* MarkerPairMissing =
    "Не удалось найти пару идентификаторов \"%s\" - \"%s\" в тексте\r\r[%s]!";
// Asks whether to update the draw list and notes that an Internet connection is needed; it takes
// no arguments.
inline constexpr const char* DownloadOnStartQuestion =
    "Обновить список тиражей?\r\rДля выполнения обновления необходимо действующее подключение "
    "к сети Интернет.";
inline constexpr const char* DownloadFailed = "Ошибка загрузки архива тиражей с сайта: \"%s\"";
// States that the user interrupted the download.
inline constexpr const char* DownloadCancelled = "Загрузка прервана пользователем";

// The proxy choice.
inline constexpr const char* ProxySearching = "Поиск proxy-серверов";
// States that no proxy server matches the given parameters.
inline constexpr const char* ProxyNoneFound =
    "Не найдено ни одного proxy-сервера с заданными параметрами";
// A proxy list error followed by one string detail.
inline constexpr const char* ProxyListError = "Ошибка получения списка proxy-серверов!\r\r%s";
// A proxy auto-choice error followed by one string detail.
inline constexpr const char* ProxyPickError = "Ошибка автоматического выбора proxy сервера!\r\r%s";
// Names the ProxyListUrl key of the ONLINE section in Korvane.ini; the text must match the key the
// settings actually use.
inline constexpr const char* ProxyListNotConfigured =
    "Адрес страницы списка proxy-серверов не задан (ключ ProxyListUrl раздела ONLINE файла "
    "Korvane.ini)";

// Requests.
inline constexpr const char* HttpRefusedScheme =
    "Адрес \"%s\" отклонён: по незащищённому протоколу http разрешены только запросы к этому "
    "компьютеру (127.0.0.1), остальные адреса нужно открывать по https";
// Response larger than <int> MB; the argument is in megabytes.
inline constexpr const char* HttpBodyTooLarge = "Ответ сервера больше %d МБ";
// Too many redirects; the argument is the redirect count.
inline constexpr const char* HttpTooManyRedirects = "Слишком много перенаправлений (%d)";
// The server has been silent longer than <int> milliseconds.
inline constexpr const char* HttpReadTimeout = "Сервер не отвечает дольше %d мс";
// States that the user interrupted the request.
inline constexpr const char* HttpCancelled = "Запрос прерван пользователем";

// The self-update.
inline constexpr const char* UpdateSearching = "Поиск доступных обновлений...";
// "No updates found!" with no arguments.
inline constexpr const char* UpdateNotFound = "Обновлений не найдено!";
// An update-search error followed by one string detail.
inline constexpr const char* UpdateCheckError = "Ошибка поиска обновлений!\r\r%s";
// An update-install error followed by one string detail.
inline constexpr const char* UpdateInstallError = "Ошибка установки обновления!\r\r%s";
// Takes the update's name as one string argument.
inline constexpr const char* UpdateInstalling = "Загрузка и установка обновления \"%s\"...";
inline constexpr const char* UpdateFileNotFound = "Файл \"%s\" не найден!";
// "Wrong checksum of the downloaded file", with no arguments.
inline constexpr const char* UpdateBadChecksum = "Неверная контрольная сумма скачанного файла.";
// Takes one string, the update's name, and says a restart is needed to finish installing.
inline constexpr const char* UpdateInstalled =
    "Установка обновления \"%s\" успешно выполнена.\r\rДля завершения установки необходимо "
    "перезапустить программу!";
// Shown in place of a missing update description.
inline constexpr const char* UpdateNoText = "< Описание обновления не доступно >";
// The caption and labels of the new-version dialog and its install and refuse buttons.
inline constexpr const char* UpdateDialogCaption = "Найдена новая версия программы";
inline constexpr const char* UpdateCurrentVersion = "Текущая версия программы:";
inline constexpr const char* UpdateNewVersion = "Новая версия программы:";
inline constexpr const char* UpdateTextLabel = "Описание версии:";
inline constexpr const char* UpdateInstall = "Установить";
inline constexpr const char* UpdateInstallHint = "Установить это обновление";
inline constexpr const char* UpdateRefuseHint = "Отказаться от обновления";
// An installed program (a package) is updated by the system's package manager.
inline constexpr const char* UpdateByPackageManager =
    "Программа установлена в систему: её обновляет менеджер пакетов (apt), поиск обновлений "
    "в программе отключён.";
// Names the UpdateHost key of the ONLINE section in Korvane.ini.
inline constexpr const char* UpdateNotConfigured =
    "Адрес службы обновлений не задан (ключ UpdateHost раздела ONLINE файла Korvane.ini)";
// States that no update-verification key is built into the program.
inline constexpr const char* UpdateNoKey =
    "В программу не встроен ключ проверки обновлений: обновление невозможно";
// Takes one string, the item whose signature failed the check.
inline constexpr const char* UpdateBadSignature =
    "Подпись \"%s\" не прошла проверку: файл получен не от автора программы или повреждён";
// Takes two strings: the item, then the reason its signature could not be fetched.
inline constexpr const char* UpdateNoSignature = "Не удалось получить подпись \"%s\": %s";
// The text states the rule for names: only Latin letters, digits, ".", "_" and "-". It must match
// the check that rejects a name.
inline constexpr const char* UpdateBadName =
    "Недопустимое имя файла в описании обновления: \"%s\" (допустимы только латинские буквы, "
    "цифры, \".\", \"_\" и \"-\")";
// Takes one string, the rejected path inside the update package.
inline constexpr const char* UpdateBadMember = "Пакет обновления содержит недопустимый путь \"%s\"";
// Takes one string, a package member that is neither a file nor a folder.
inline constexpr const char* UpdateBadMemberType =
    "Пакет обновления содержит \"%s\", который не является ни файлом, ни каталогом";
// The unpacked size limit, given in megabytes.
inline constexpr const char* UpdatePackageTooLarge =
    "Пакет обновления распаковывается больше чем в %d МБ";
// Takes two strings: the package, then the reason.
inline constexpr const char* UpdatePackageError = "Ошибка чтения пакета обновления \"%s\": %s";
// Takes two strings: the program folder, then the reason.
inline constexpr const char* UpdateFolderError = "Не удалось заменить каталог программы \"%s\": %s";
// Takes a string file name, then an int limit in megabytes.
inline constexpr const char* UpdateLocalTooLarge = "Файл \"%s\" больше %d МБ";

// The online libraries.
inline constexpr const char* LibraryNoResult = "Ответ сервера не содержит результата запроса";
// Names the LibraryUrl key of the ONLINE section in Korvane.ini.
inline constexpr const char* LibraryNotConfigured =
    "Адрес онлайн-библиотеки не задан (ключ LibraryUrl раздела ONLINE файла Korvane.ini)";

// The systems library and the local systems.
inline constexpr const char* SystemsListLoading = "Загрузка списка систем...";
inline constexpr const char* SystemsListError = "Ошибка загрузки списка систем!\r\r%s";
inline constexpr const char* SystemsListEmpty = "Список систем не доступен!";
inline constexpr const char* SystemDownloading = "Загрузка \"%s\"...";
// Takes an int system number, then a string detail.
inline constexpr const char* SystemDownloadError = "Ошибка загрузки системы #%d!\r\r%s";
// Takes two ints: the downloaded count first, then the expected count.
inline constexpr const char* SystemCountMismatch =
    "Количество скачанных комбинаций ( %d ) отличается от ожидаемого значения ( %d )";
inline constexpr const char* SystemSaving = "Сохранение \"%s\"...";
inline constexpr const char* SystemAddError = "Ошибка добавления системы!\r\r%s";
inline constexpr const char* SystemChangeError = "Ошибка изменения системы!\r\r%s";
inline constexpr const char* SystemDeleteQuestion =
    "Вы действительно хотите удалить систему \"%s\"?";
inline constexpr const char* SystemDeleting = "Удаление \"%s\"...";
inline constexpr const char* SystemNotOwn = "Вы можете удалять только свои системы!";
inline constexpr const char* SystemDeleteError = "Ошибка удаления системы!\r\r%s";
inline constexpr const char* SystemSaveError = "Ошибка сохранения системы #%d!\r\r%s";
// Takes one int, how many numbers the system is for.
inline constexpr const char* SystemNotFound =
    "Система для %d чисел не найдена или не загружена на компьютер!";
// The same message as SystemNotFound, plus advice to load the systems first through the "Systems"
// - "Load" menu.
inline constexpr const char* SystemNotFoundBox =
    "Система для %d чисел не найдена или не загружена на компьютер!\r\rПеред системной игрой "
    "необходимо предварительно загрузить системы на Ваш компьютер через меню \"Системы\" - "
    "\"Загрузить\".";
inline constexpr const char* SystemLoadError = "Ошибка загрузки комбинаций системы!\r\r%s";
// Takes an int line number, a string line text, then an int upper bound for the three numbers.
inline constexpr const char* SystemBadLine = "Строка %d \"%s\": ожидаются три номера от 1 до %d";
// The "Loaded" status word.
inline constexpr const char* SystemLoaded = "Загружена";

// The scenario catalogue.
inline constexpr const char* ScenarioReturnCode = "Код возврата: %d";
inline constexpr const char* ScenarioListLoading = "Загрузка online-каталога сценариев...";
inline constexpr const char* ScenarioListError = "Ошибка загрузки каталога online-сценариев!\r\r%s";
inline constexpr const char* ScenarioDownloading = "Скачивание сценария из online-каталога...";
inline constexpr const char* ScenarioDownloadError = "Ошибка загрузки online-сценария!\r\r%s";
// Takes one string, the title of the catalogue scenario that will replace the current one.
inline constexpr const char* ScenarioReplaceQuestion =
    "Текущий сценарий будет заменён сценарием \"%s\" из online-каталога. Продолжить?";
inline constexpr const char* ScenarioRating = "Отправка оценки на сервер...";
inline constexpr const char* ScenarioRateError = "Ошибка сохранения оценки online-сценария!\r\r%s";
inline constexpr const char* ScenarioTitleCheckError =
    "Ошибка проверки уникальности online-сценария!\r\r%s";
inline constexpr const char* ScenarioSaving = "Сохранение сценария в базе данных...";
inline constexpr const char* ScenarioSaveError =
    "Ошибка сохранения online-сценария в базе данных!\r\r%s";
// Takes one string, the title of the scenario to delete.
inline constexpr const char* ScenarioDeleteQuestion =
    "Вы действительно хотите удалить сценарий \"%s\"?";
inline constexpr const char* ScenarioDeleting = "Удаление сценария из базы данных...";
inline constexpr const char* ScenarioDeleteError =
    "Ошибка удаления online-сценария из базы данных!\r\r%s";
inline constexpr const char* ScenarioRatesLoading = "Загрузка списка оценок...";
// The error for viewing a scenario's ratings, followed by one string detail.
inline constexpr const char* ScenarioRatesError = "Ошибка просмотра оценок online-сценария!\r\r%s";

}  // namespace korvane::texts
