#include "app/cell_delegate.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QStyleOptionHeader>

namespace {

// How much of the highlight colour is left in the paler one; the rest is
// the cell's background.
constexpr float inactiveHighlightShare = 0.3f;

// The grid, or its open editor, has the window's keyboard focus.
bool hasFocusWithin(const QWidget* grid)
{
    const QWidget* focus = grid ? grid->window()->focusWidget() : nullptr;
    return focus && (focus == grid || grid->isAncestorOf(focus));
}

QColor mixed(const QColor& a, const QColor& b, float shareOfA)
{
    const auto channel = [shareOfA](int x, int y) { return qRound(shareOfA * x + (1 - shareOfA) * y); };
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()), channel(a.blue(), b.blue()));
}

} // namespace

CellDelegate::CellDelegate(KeyHandler keyHandler, QObject* parent)
    : QStyledItemDelegate(parent)
    , keyHandler_(std::move(keyHandler))
{
}

void CellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (index.flags() & Qt::ItemIsEnabled) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionHeader header;
    // The view's own state, not the disabled one the cell comes with.
    if (option.widget)
        header.initFrom(option.widget);
    header.rect = option.rect;
    header.state |= QStyle::State_Raised;
    header.text = index.data().toString();
    header.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    // The style leaves its clipping behind, which would hide the next cells.
    painter->save();
    style->drawControl(QStyle::CE_Header, &header, painter, option.widget);
    painter->restore();
}

void CellDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (!(option->state & QStyle::State_Selected) || hasFocusWithin(option->widget))
        return;
    QPalette& palette = option->palette;
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Highlight,
                         mixed(palette.color(group, QPalette::Highlight), palette.color(group, QPalette::Base),
                               inactiveHighlightShare));
        palette.setColor(group, QPalette::HighlightedText, palette.color(group, QPalette::Text));
    }
}

QWidget* CellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* editor = new QPlainTextEdit(parent);
    editor->setFrameShape(QFrame::NoFrame);
    editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    editor->document()->setDocumentMargin(2);
    // Text may arrive without a typed character only by pasting; a drop or
    // an input method would slip past the key filter.
    editor->setAcceptDrops(false);
    editor->setAttribute(Qt::WA_InputMethodEnabled, false);

    // createEditor is const by Qt's signature; emitting the signal is not.
    auto* self = const_cast<CellDelegate*>(this);
    connect(editor, &QPlainTextEdit::textChanged, self, [self, editor] { emit self->commitData(editor); });
    editor_ = editor;
    return editor;
}

void CellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto& textEditor = static_cast<QPlainTextEdit&>(*editor);
    const QString text = index.data(Qt::EditRole).toString();
    // Each change comes straight back from the cell; setting the same text
    // again would lose the caret and the undo history.
    if (textEditor.toPlainText() == text)
        return;
    // Text from the cell needs no writing back.
    const QSignalBlocker noWriteBack(textEditor);
    textEditor.setPlainText(text);
}

void CellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    model->setData(index, static_cast<QPlainTextEdit&>(*editor).toPlainText(), Qt::EditRole);
}

void CellDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const
{
    editor->setGeometry(option.rect);
}

bool CellDelegate::eventFilter(QObject* object, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        if (auto* editor = qobject_cast<QPlainTextEdit*>(object);
            editor && keyHandler_(*editor, static_cast<QKeyEvent&>(*event)))
            return true;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}
