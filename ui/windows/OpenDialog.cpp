#include "windows/OpenDialog.h"

#include "shared/ErrorBox.h"
#include "windows/FolderListing.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHash>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMutex>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>

namespace FileDialogDetail {

// Qt's own icons and types, but worked out once for each kind of file name
// rather than for every file: Qt's provider reads into each listed file, twice,
// to tell its type from its content, which made a folder of 10,000 level files
// take seconds to show. Files with the same suffix, links and programs apart,
// show what the first of them showed. Folders and names without a suffix are
// asked about one by one, as Qt does.
class ListedFileLook : public QFileIconProvider {
public:
    using QFileIconProvider::icon;

    // Qt's Russian texts hold the provider's own words ("Folder", "Drive") only
    // among the file dialog's; a type that is none of them stays as it is.
    QString type(const QFileInfo& info) const override {
        return Shared(types_, info, [this](const QFileInfo& i) {
            return QCoreApplication::translate("QFileDialog",
                                               QFileIconProvider::type(i).toUtf8().constData());
        });
    }

    QIcon icon(const QFileInfo& info) const override {
        return Shared(icons_, info,
                      [this](const QFileInfo& i) { return QFileIconProvider::icon(i); });
    }

private:
    // What QT says of INFO, or of the first file of its kind it was asked about.
    template <class T, class Ask>
    T Shared(QHash<QString, T>& seen, const QFileInfo& info, const Ask& qt) const {
        if (!info.isFile() || info.suffix().isEmpty())
            return qt(info);
        const QMutexLocker lock(&mutex_);
        auto known = seen.constFind(KeyOf(info));
        if (known == seen.constEnd())
            known = seen.insert(KeyOf(info), qt(info));
        return known.value();
    }
    static QString KeyOf(const QFileInfo& info) {
        return QString(QChar(info.isSymLink() ? u'l' : u'-')) +
               QChar(info.isExecutable() ? u'x' : u'-') + info.suffix();
    }

    mutable QMutex mutex_;
    mutable QHash<QString, QIcon> icons_;
    mutable QHash<QString, QString> types_;
};

} // namespace FileDialogDetail

namespace {

// Qt's file list formats sizes and dates in the system's locale, which the
// editor does not read; these two columns take the editor's own.
class EditorLocaleColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || (index.column() != 1 && index.column() != 3))
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        if (index.column() == 3)
            return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
        if (files->isDir(source))
            return QString();
        return QLocale().formattedDataSize(files->size(source), 2,
                                           QLocale::DataSizeTraditionalFormat);
    }
};

} // namespace

FileDialogDetail::LookHolder::LookHolder() : look(std::make_unique<ListedFileLook>()) {}

FileDialogDetail::LookHolder::~LookHolder() = default;

EditorFileDialog::EditorFileDialog(QWidget* parent, const QString& caption,
                                   const QString& directory, const QString& filter)
    : QFileDialog(parent, caption, directory, filter) {
    // A platform's own dialog would not take the icons nor the columns.
    setOption(QFileDialog::DontUseNativeDialog);
    setIconProvider(look.get());
    setProxyModel(new EditorLocaleColumns(this));
}

namespace {

QString Words(const char* text) {
    return QCoreApplication::translate("QFileDialog", text);
}

// The patterns of a filter such as "Файлы уровней (*.skd)": the words
// between its last parentheses, or the whole text without them.
QStringList PatternsOf(const QString& filter) {
    const qsizetype open = filter.lastIndexOf(u'(');
    const qsizetype close = filter.lastIndexOf(u')');
    const QString inside =
        open >= 0 && close > open ? filter.mid(open + 1, close - open - 1) : filter;
    return inside.split(u' ', Qt::SkipEmptyParts);
}

} // namespace

OpenFileDialog::OpenFileDialog(QWidget* parent, const QString& caption, const QString& folder,
                               const QString& filters)
    : QDialog(parent), look_(std::make_unique<FileDialogDetail::ListedFileLook>()),
      listing_(new FolderListing(*look_, this)), lookIn_(new QComboBox(this)),
      toParent_(new QToolButton(this)), view_(new QTreeView(this)), fileName_(new QLineEdit(this)),
      fileType_(new QComboBox(this)) {
    setObjectName(QStringLiteral("openFileDialog"));
    setWindowTitle(caption);
    setSizeGripEnabled(true);

    // Laid out as Qt's dialog is, its controls named as Qt names them, in
    // Qt's own Russian words.
    auto* lookInLabel = new QLabel(Words("Look in:"), this);
    lookInLabel->setObjectName(QStringLiteral("lookInLabel"));
    lookInLabel->setBuddy(lookIn_);
    lookIn_->setObjectName(QStringLiteral("lookInCombo"));
    lookIn_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    toParent_->setObjectName(QStringLiteral("toParentButton"));
    toParent_->setIcon(style()->standardIcon(QStyle::SP_FileDialogToParent, nullptr, this));
    toParent_->setToolTip(Words("Parent Directory"));
    toParent_->setAccessibleName(Words("Parent Directory"));
    toParent_->setAutoRaise(true);

    view_->setObjectName(QStringLiteral("treeView"));
    view_->setModel(listing_);
    view_->setRootIsDecorated(false);
    view_->setItemsExpandable(false);
    view_->setUniformRowHeights(true);
    view_->setAllColumnsShowFocus(true);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setTextElideMode(Qt::ElideMiddle);
    // Sorted by name only, as the indicator says.
    view_->header()->setSortIndicator(FolderListing::Name, Qt::AscendingOrder);
    view_->header()->setSortIndicatorShown(true);
    view_->header()->setSectionsClickable(false);
    view_->header()->setStretchLastSection(false);
    view_->header()->setSectionsMovable(false);
    view_->header()->resizeSection(FolderListing::Name, 200);
    view_->header()->resizeSection(FolderListing::Size, 80);
    view_->header()->resizeSection(FolderListing::Type, 100);
    view_->header()->resizeSection(FolderListing::Modified, 120);
    view_->installEventFilter(this);

    auto* fileNameLabel = new QLabel(Words("File &name:"), this);
    fileNameLabel->setObjectName(QStringLiteral("fileNameLabel"));
    fileNameLabel->setBuddy(fileName_);
    fileName_->setObjectName(QStringLiteral("fileNameEdit"));
    auto* fileTypeLabel = new QLabel(Words("Files of type:"), this);
    fileTypeLabel->setObjectName(QStringLiteral("fileTypeLabel"));
    fileTypeLabel->setBuddy(fileType_);
    fileType_->setObjectName(QStringLiteral("fileTypeCombo"));
    fileType_->addItems(filters.split(QStringLiteral(";;"), Qt::SkipEmptyParts));

    auto* buttons = new QDialogButtonBox(Qt::Vertical, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    open_ = buttons->addButton(QDialogButtonBox::Open);
    open_->setText(Words("&Open"));
    open_->setObjectName(QStringLiteral("openButton"));
    buttons->addButton(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancelButton"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(lookInLabel, 0, 0);
    auto* lookInRow = new QHBoxLayout;
    lookInRow->addWidget(lookIn_);
    lookInRow->addWidget(toParent_);
    grid->addLayout(lookInRow, 0, 1, 1, 2);
    // The places Qt's dialog offers beside the list: the whole computer and
    // the home folder.
    auto* places = new QListWidget(this);
    places->setObjectName(QStringLiteral("sidebar"));
    places->setAccessibleName(Words("Sidebar"));
    places->setAccessibleDescription(Words("List of places and bookmarks"));
    auto* computer =
        new QListWidgetItem(look_->icon(QFileIconProvider::Computer),
                            QCoreApplication::translate("QFileSystemModel", "Computer"), places);
    computer->setData(Qt::UserRole, QDir::rootPath());
    auto* home = new QListWidgetItem(look_->icon(QFileIconProvider::Folder),
                                     QDir(QDir::homePath()).dirName(), places);
    home->setData(Qt::UserRole, QDir::homePath());
    home->setToolTip(QDir::homePath());
    // A click and an activation both come of a double click: the folder
    // already shown is not read again.
    const auto enterPlace = [this](QListWidgetItem* item) {
        const QString folder = QDir::cleanPath(item->data(Qt::UserRole).toString());
        if (folder != Folder())
            EnterFolder(folder);
    };
    connect(places, &QListWidget::itemActivated, this, enterPlace);
    connect(places, &QListWidget::itemClicked, this, enterPlace);
    auto* split = new QSplitter(this);
    split->setChildrenCollapsible(false);
    split->addWidget(places);
    split->addWidget(view_);
    split->setStretchFactor(1, 1);
    split->setSizes({100, 500});
    grid->addWidget(split, 1, 0, 1, 3);
    grid->addWidget(fileNameLabel, 2, 0);
    grid->addWidget(fileName_, 2, 1);
    grid->addWidget(fileTypeLabel, 3, 0);
    grid->addWidget(fileType_, 3, 1);
    grid->addWidget(buttons, 2, 2, 2, 1);

    // Tab goes as in Qt's dialog: the folder, the places, the list, the name.
    setTabOrder(lookIn_, toParent_);
    setTabOrder(toParent_, places);
    setTabOrder(places, view_);
    setTabOrder(view_, fileName_);
    setTabOrder(fileName_, fileType_);

    // Alt+Up goes up from anywhere in the dialog, Backspace from the list.
    auto* up = new QAction(this);
    up->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Up));
    up->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(up);
    connect(up, &QAction::triggered, this, &OpenFileDialog::ToParent);
    connect(toParent_, &QToolButton::clicked, this, &OpenFileDialog::ToParent);
    connect(lookIn_, &QComboBox::activated, this,
            [this](int index) { EnterFolder(lookIn_->itemText(index)); });
    connect(fileType_, &QComboBox::currentIndexChanged, this, &OpenFileDialog::UseFilter);
    connect(view_, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { OpenRow(index.row()); });
    connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &OpenFileDialog::OnSelected);
    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &OpenFileDialog::UpdateOpenButton);
    connect(fileName_, &QLineEdit::textChanged, this, &OpenFileDialog::UpdateOpenButton);
    // Return in the name line opens what it names, even a missing name,
    // which is then refused with Qt's words; see eventFilter.
    fileName_->installEventFilter(this);
    connect(open_, &QPushButton::clicked, this, &OpenFileDialog::OpenTyped);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    open_->setAutoDefault(false);
    open_->setDefault(false);

    UseFilter(fileType_->currentIndex());
    EnterFolder(folder);
    resize(640, 410);
    fileName_->setFocus();
}

OpenFileDialog::~OpenFileDialog() = default;

QString OpenFileDialog::Folder() const {
    return listing_->Folder();
}

void OpenFileDialog::EnterFolder(const QString& folder) {
    const QString path = QDir::cleanPath(QDir(Folder()).absoluteFilePath(folder));
    const QString before = Folder();
    // A folder that cannot be listed is entered, as in Qt's dialog, so that a
    // file in it can still be named; one gone since it was listed is not.
    if (!listing_->Read(path) && !before.isEmpty() && !QFileInfo(path).isDir()) {
        listing_->Read(before);
        return;
    }
    // The folder and the folders above it, nearest first, read off the path:
    // asking the system for each of a deep path's folders took a fifth of a
    // second for every step up or down.
    lookIn_->clear();
    const QIcon folderIcon = look_->icon(QFileIconProvider::Folder);
    for (QString above = path;;) {
        lookIn_->addItem(folderIcon, above);
        const qsizetype slash = above.lastIndexOf(u'/');
        if (slash < 0 || above == QDir::rootPath())
            break;
        above = slash > 0 ? above.left(slash) : QDir::rootPath();
    }
    lookIn_->setCurrentIndex(0);
    toParent_->setEnabled(!QDir(path).isRoot());
    fileName_->clear();
    view_->scrollToTop();
    UpdateOpenButton();
}

void OpenFileDialog::ToParent() {
    QDir dir(Folder());
    const QString came = dir.dirName();
    if (!dir.cdUp())
        return;
    EnterFolder(dir.absolutePath());
    // The folder just left, framed but not chosen, as a place to go on from.
    const int row = listing_->RowOf(came);
    if (row >= 0) {
        view_->selectionModel()->setCurrentIndex(listing_->index(row, 0),
                                                 QItemSelectionModel::NoUpdate);
        view_->scrollTo(listing_->index(row, 0));
    }
}

// The entry the list was on stays current, and chosen if it was, while it
// is still shown, as in Qt's dialog; the name line keeps what it holds.
void OpenFileDialog::UseFilter(int index) {
    const int was = view_->currentIndex().row();
    const QString name = listing_->NameAt(was);
    const bool chosen = was >= 0 && view_->selectionModel()->isRowSelected(was);
    listing_->SetPatterns(PatternsOf(fileType_->itemText(index)));
    const int row = name.isEmpty() ? -1 : listing_->RowOf(name);
    if (row >= 0) {
        const QString typed = fileName_->text();
        view_->selectionModel()->setCurrentIndex(listing_->index(row, 0),
                                                 chosen ? QItemSelectionModel::ClearAndSelect |
                                                              QItemSelectionModel::Rows
                                                        : QItemSelectionModel::NoUpdate);
        fileName_->setText(typed);
        view_->scrollTo(listing_->index(row, 0));
    }
    UpdateOpenButton();
}

void OpenFileDialog::OpenRow(int row) {
    if (row < 0 || row >= listing_->rowCount())
        return;
    if (listing_->IsFolderAt(row)) {
        EnterFolder(listing_->PathAt(row));
        return;
    }
    Choose(listing_->PathAt(row));
}

// What the name line names, read as Qt's dialog reads it: the whole line,
// spaces at its ends too, since a name may hold them; "~" for the home folder
// unless the folder holds an entry of that name; a file's name with a slash
// after it for the file. ".." goes up the path as it reads, as the list goes
// up, not behind a link: what is checked is what is chosen.
QString OpenFileDialog::TypedPath() const {
    const QString text = fileName_->text();
    if (text.isEmpty())
        return QString();
    QString path = QDir(Folder()).absoluteFilePath(text);
    if ((text == u'~' || text.startsWith(QLatin1String("~/"))) && !QFileInfo::exists(path))
        path = QDir::homePath() + text.mid(1);
    return QDir::cleanPath(path);
}

void OpenFileDialog::OpenTyped() {
    // Up, as Qt's dialog goes, with ".." left chosen for Return to go on up.
    if (fileName_->text() == QLatin1String("..")) {
        ToParent();
        fileName_->setText(QStringLiteral(".."));
        fileName_->selectAll();
        return;
    }
    const QString typed = TypedPath();
    if (typed.isEmpty()) {
        OpenRow(view_->currentIndex().row());
        return;
    }
    Choose(typed);
}

// PATH chosen if it is a file, entered if a folder, refused as Qt refuses
// it when missing: an entry listed may have gone since.
void OpenFileDialog::Choose(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) {
        // Qt's words and icon; the title is the editor's, as every box's.
        ShowBox(this, BoxIcon::Warning,
                Words("%1\nFile not found.\nPlease verify the correct file name was given.")
                    .arg(info.fileName()));
        return;
    }
    if (info.isDir()) {
        EnterFolder(info.absoluteFilePath());
        return;
    }
    chosen_ = QDir::cleanPath(info.absoluteFilePath());
    accept();
}

// A file chosen in the list is named in the name line, as in Qt's dialog;
// a folder leaves the line as it is. The button follows the line and the
// current entry, each of which tells of its own change.
void OpenFileDialog::OnSelected() {
    const QModelIndexList rows = view_->selectionModel()->selectedRows();
    if (rows.size() == 1 && !listing_->IsFolderAt(rows.first().row()) && !fileName_->hasFocus())
        fileName_->setText(listing_->NameAt(rows.first().row()));
}

void OpenFileDialog::UpdateOpenButton() {
    const QString typed = TypedPath();
    open_->setEnabled(typed.isEmpty() ? view_->currentIndex().isValid() : QFileInfo::exists(typed));
}

bool OpenFileDialog::eventFilter(QObject* watched, QEvent* event) {
    // Taken here, not from the line's returnPressed, which lets the key on
    // to the default button: "Открыть" would open what was named a second
    // time, and ".." go up twice.
    if (watched == fileName_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            OpenTyped();
            return true;
        }
    }
    if (watched == view_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            key->modifiers() == Qt::NoModifier) {
            OpenRow(view_->currentIndex().row());
            return true;
        }
        if (key->key() == Qt::Key_Backspace && key->modifiers() == Qt::NoModifier) {
            ToParent();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

QString ChooseLevelFile(QWidget* parent) {
    OpenFileDialog dialog(parent, QStringLiteral("Открыть файл уровней"), QDir::currentPath(),
                          QStringLiteral("Файлы уровней (*.skd);;Все файлы (*)"));
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.ChosenFile();
}
