/*
 * Edits the selected page, band or object of the print template through a stack of forms built
 * once in the constructor: a hint page, then page, band and object panels at indices 0 to 3.
 * Reload reads the editor's selection and model into the widgets with loading_ set, so the signals
 * it triggers don't write back. Each widget signal leads to ApplyPage, ApplyPaper,
 * ApplyOrientation, ApplyBand or ApplyObject. These copy the current page, band or object,
 * overwrite it from every field of the panel and hand it to the editor's Replace call. Apply then
 * emits Changed on success, or reloads so a refused value shows the model's value again.
 */
#include "reports/print/ui/DesignProperties.h"

#include <QBuffer>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <cmath>
#include <functional>

#include "data/Prompt.h"
#include "reports/print/TemplateEditor.h"

namespace {

// Millimetre spin box from 0 to max with one decimal. Page sizes pass 2000, margins 200, line
// width 10, and band and object geometry keep 1000.
QDoubleSpinBox* MmSpin(QWidget* parent, double max = 1000) {
    auto* spin = new QDoubleSpinBox(parent);
    spin->setRange(0, max);
    spin->setDecimals(1);
    spin->setSingleStep(1);
    spin->setSuffix(QStringLiteral(" mm"));
    // A value counts when Enter is pressed or the field is left, not at every digit typed.
    spin->setKeyboardTracking(false);
    return spin;
}

// Packs widgets into one left-aligned form field. Reload hides such a row through that container,
// reached as parentWidget() of any widget placed in it.
QWidget* Row(QWidget* parent, const QList<QWidget*>& widgets) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    for (QWidget* w : widgets)
        layout->addWidget(w);
    layout->addStretch();
    return row;
}

// A plain text edit that reports the end of an edit when it loses the focus.
class TTextEdit : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;
    // Runs on every focus loss, even when the text did not change. The object panel sets it to
    // ApplyObject, since QPlainTextEdit has no editingFinished signal.
    std::function<void()> OnFinished;

protected:
    void focusOutEvent(QFocusEvent* event) override {
        QPlainTextEdit::focusOutEvent(event);
        if (OnFinished)
            OnFinished();
    }
};

// Matches millimetre sizes within 0.05 mm, so a page width of 210.02 still counts as the A4 width
// of 210.
bool Near(double a, double b) {
    return std::abs(a - b) < 0.05;
}

}  // namespace

// Built once on the first call and shared after that. Its order is the paper combo's item order,
// and its size is the index of the trailing custom item. Letter keeps its exact size in mm
// although its caption rounds it.
const std::vector<TDesignProperties::TPaper>& TDesignProperties::Papers() {
    static const std::vector<TPaper> papers = {
        {"A4 (210×297)", 210, 297},     {"A5 (148×210)", 148, 210},
        {"B5 (176×250)", 176, 250},     {"Letter (216×279)", 215.9, 279.4},
        {"针式 241×280", 241, 280},     {"针式二等分 241×140", 241, 140},
        {"针式三等分 241×93", 241, 93},
    };
    return papers;
}

TDesignProperties::TDesignProperties(TTemplateEditor* editor, QWidget* parent)
    : QWidget(parent), editor_(editor) {
    setObjectName(QStringLiteral("DesignProperties"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    caption_ = new QLabel(this);
    caption_->setObjectName(QStringLiteral("PropertiesCaption"));
    QFont bold = caption_->font();
    bold.setBold(true);
    caption_->setFont(bold);
    layout->addWidget(caption_);
    stack_ = new QStackedWidget(this);
    auto* empty = new QLabel(QStringLiteral("点选页面、区或对象以编辑其属性."), stack_);
    empty->setWordWrap(true);
    empty->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    // The pages go in the order Reload selects them by index: 0 hint, 1 page, 2 band, 3 object.
    stack_->addWidget(empty);
    stack_->addWidget(BuildPagePanel());
    stack_->addWidget(BuildBandPanel());
    stack_->addWidget(BuildObjectPanel());
    layout->addWidget(stack_);
    layout->addStretch();
    // Fills the widgets for whatever the editor has selected when the panel is created.
    Reload();
}

QWidget* TDesignProperties::BuildPagePanel() {
    auto* panel = new QWidget(stack_);
    auto* form = new QFormLayout(panel);
    form->setContentsMargins(0, 0, 0, 0);
    paper_ = new QComboBox(panel);
    paper_->setObjectName(QStringLiteral("PaperCombo"));
    for (const TPaper& p : Papers())
        paper_->addItem(QString::fromUtf8(p.Caption));
    // The custom item sits at index Papers().size(). ApplyPaper ignores it, and Reload picks it
    // when no listed paper fits the page.
    paper_->addItem(QStringLiteral("自定义"));
    orientation_ = new QComboBox(panel);
    orientation_->setObjectName(QStringLiteral("OrientationCombo"));
    orientation_->addItems({QStringLiteral("纵向"), QStringLiteral("横向")});
    pageWidth_ = MmSpin(panel, 2000);
    pageWidth_->setObjectName(QStringLiteral("PageWidthEdit"));
    pageHeight_ = MmSpin(panel, 2000);
    pageHeight_->setObjectName(QStringLiteral("PageHeightEdit"));
    form->addRow(QStringLiteral("纸张:"), paper_);
    form->addRow(QStringLiteral("方向:"), orientation_);
    form->addRow(QStringLiteral("宽度:"), pageWidth_);
    form->addRow(QStringLiteral("高度:"), pageHeight_);
    const char* names[] = {"LeftMarginEdit", "TopMarginEdit", "RightMarginEdit",
                           "BottomMarginEdit"};
    const char* captions[] = {"左边距:", "上边距:", "右边距:", "下边距:"};
    // Margins run in left, top, right, bottom order, the same order ApplyPage and Reload use for
    // margins_.
    for (int i = 0; i < 4; ++i) {
        margins_[i] = MmSpin(panel, 200);
        margins_[i]->setObjectName(QString::fromLatin1(names[i]));
        form->addRow(QString::fromUtf8(captions[i]), margins_[i]);
        connect(margins_[i], &QDoubleSpinBox::valueChanged, this, &TDesignProperties::ApplyPage);
    }
    // activated fires only on a user's choice, not when Reload calls setCurrentIndex, so loading a
    // page never reshapes it.
    connect(paper_, &QComboBox::activated, this, &TDesignProperties::ApplyPaper);
    connect(orientation_, &QComboBox::activated, this, &TDesignProperties::ApplyOrientation);
    // Typed widths and heights are stored as they are; only the paper and orientation combos
    // derive both sides at once.
    connect(pageWidth_, &QDoubleSpinBox::valueChanged, this, &TDesignProperties::ApplyPage);
    connect(pageHeight_, &QDoubleSpinBox::valueChanged, this, &TDesignProperties::ApplyPage);
    return panel;
}

QWidget* TDesignProperties::BuildBandPanel() {
    auto* panel = new QWidget(stack_);
    bandForm_ = new QFormLayout(panel);
    bandForm_->setContentsMargins(0, 0, 0, 0);
    bandName_ = new QLineEdit(panel);
    bandName_->setObjectName(QStringLiteral("BandNameEdit"));
    bandHeight_ = MmSpin(panel);
    bandHeight_->setObjectName(QStringLiteral("BandHeightEdit"));
    dataSet_ = new QComboBox(panel);
    dataSet_->setObjectName(QStringLiteral("DataSetCombo"));
    dataSet_->setEditable(true);
    // Offers d0 to d5 as choices; because the combo is editable, any other set name can be typed.
    for (int i = 0; i < 6; ++i)
        dataSet_->addItem(QStringLiteral("d%1").arg(i));
    groupExpression_ = new QLineEdit(panel);
    groupExpression_->setObjectName(QStringLiteral("GroupExpressionEdit"));
    groupExpression_->setPlaceholderText(QStringLiteral("[d0.字段]"));
    startNewPage_ = new QCheckBox(QStringLiteral("每组从新页开始"), panel);
    startNewPage_->setObjectName(QStringLiteral("StartNewPageCheck"));
    autoColumns_ = new QCheckBox(QStringLiteral("自动列 (数据集的每个可见字段一列)"), panel);
    autoColumns_->setObjectName(QStringLiteral("AutoColumnsCheck"));
    masterKey_ = new QLineEdit(panel);
    masterKey_->setObjectName(QStringLiteral("MasterKeyEdit"));
    detailKey_ = new QLineEdit(panel);
    detailKey_->setObjectName(QStringLiteral("DetailKeyEdit"));
    bandForm_->addRow(QStringLiteral("名称:"), bandName_);
    bandForm_->addRow(QStringLiteral("高度:"), bandHeight_);
    bandForm_->addRow(QStringLiteral("数据集:"), dataSet_);
    bandForm_->addRow(QStringLiteral("分组:"), groupExpression_);
    bandForm_->addRow(QString(), startNewPage_);
    bandForm_->addRow(QString(), autoColumns_);
    bandForm_->addRow(QStringLiteral("主表键:"), masterKey_);
    bandForm_->addRow(QStringLiteral("明细键:"), detailKey_);
    // Text fields apply on editingFinished, so a half-typed name, group expression or key never
    // reaches the model.
    for (QLineEdit* e : {bandName_, groupExpression_, masterKey_, detailKey_})
        connect(e, &QLineEdit::editingFinished, this, &TDesignProperties::ApplyBand);
    connect(bandHeight_, &QDoubleSpinBox::valueChanged, this, &TDesignProperties::ApplyBand);
    // Typed names count when the field is left, not at every character.
    connect(dataSet_, &QComboBox::activated, this, &TDesignProperties::ApplyBand);
    connect(dataSet_->lineEdit(), &QLineEdit::editingFinished, this, &TDesignProperties::ApplyBand);
    connect(startNewPage_, &QCheckBox::toggled, this, &TDesignProperties::ApplyBand);
    connect(autoColumns_, &QCheckBox::toggled, this, &TDesignProperties::ApplyBand);
    return panel;
}

QWidget* TDesignProperties::BuildObjectPanel() {
    auto* panel = new QWidget(stack_);
    objectForm_ = new QFormLayout(panel);
    objectForm_->setContentsMargins(0, 0, 0, 0);
    objectName_ = new QLineEdit(panel);
    objectName_->setObjectName(QStringLiteral("ObjectNameEdit"));
    objectForm_->addRow(QStringLiteral("名称:"), objectName_);
    const char* names[] = {"LeftEdit", "TopEdit", "WidthEdit", "HeightEdit"};
    for (int i = 0; i < 4; ++i) {
        geometry_[i] = MmSpin(panel);
        geometry_[i]->setObjectName(QString::fromLatin1(names[i]));
        connect(geometry_[i], &QDoubleSpinBox::valueChanged, this, &TDesignProperties::ApplyObject);
    }
    objectForm_->addRow(QStringLiteral("位置:"), Row(panel, {geometry_[0], geometry_[1]}));
    objectForm_->addRow(QStringLiteral("大小:"), Row(panel, {geometry_[2], geometry_[3]}));

    auto* text = new TTextEdit(panel);
    // The content edit applies through its focus-out callback; with setTabChangesFocus, Tab leaves
    // the field instead of inserting a tab, which also ends the edit.
    text->OnFinished = [this] { ApplyObject(); };
    text_ = text;
    text_->setObjectName(QStringLiteral("TextEdit"));
    text_->setTabChangesFocus(true);
    // Four text lines high plus 8 px.
    text_->setFixedHeight(fontMetrics().lineSpacing() * 4 + 8);
    objectForm_->addRow(QStringLiteral("内容:"), text_);

    fontFamily_ = new QComboBox(panel);
    fontFamily_->setObjectName(QStringLiteral("FontFamilyCombo"));
    // The first item carries an empty family as data, and ApplyObject stores that empty family
    // when it is chosen.
    fontFamily_->addItem(QStringLiteral("(默认中文字体)"), QString());
    for (const QString& family : QFontDatabase::families())
        fontFamily_->addItem(family, family);
    fontSize_ = new QDoubleSpinBox(panel);
    fontSize_->setObjectName(QStringLiteral("FontSizeEdit"));
    // Font sizes from 4 to 96 pt with one decimal.
    fontSize_->setRange(4, 96);
    fontSize_->setDecimals(1);
    fontSize_->setSuffix(QStringLiteral(" pt"));
    fontSize_->setKeyboardTracking(false);
    bold_ = new QCheckBox(QStringLiteral("粗"), panel);
    bold_->setObjectName(QStringLiteral("BoldCheck"));
    italic_ = new QCheckBox(QStringLiteral("斜"), panel);
    italic_->setObjectName(QStringLiteral("ItalicCheck"));
    underline_ = new QCheckBox(QStringLiteral("下划线"), panel);
    underline_->setObjectName(QStringLiteral("UnderlineCheck"));
    objectForm_->addRow(QStringLiteral("字体:"), fontFamily_);
    objectForm_->addRow(QStringLiteral("字号:"),
                        Row(panel, {fontSize_, bold_, italic_, underline_}));

    hAlign_ = new QComboBox(panel);
    hAlign_->setObjectName(QStringLiteral("HAlignCombo"));
    // The item order is the enum order: Reload sets index int(o->HAlign) and ApplyObject casts the
    // index back with THAlign. The same pairing holds for vAlign_ and barcodeType_.
    hAlign_->addItems({QStringLiteral("左"), QStringLiteral("中"), QStringLiteral("右")});
    vAlign_ = new QComboBox(panel);
    vAlign_->setObjectName(QStringLiteral("VAlignCombo"));
    vAlign_->addItems({QStringLiteral("上"), QStringLiteral("中"), QStringLiteral("下")});
    wordWrap_ = new QCheckBox(QStringLiteral("换行"), panel);
    wordWrap_->setObjectName(QStringLiteral("WordWrapCheck"));
    objectForm_->addRow(QStringLiteral("对齐:"), Row(panel, {hAlign_, vAlign_, wordWrap_}));

    format_ = new QComboBox(panel);
    format_->setObjectName(QStringLiteral("FormatCombo"));
    format_->setEditable(true);
    // The empty first item stands for no format; the combo is editable, so any other pattern can
    // be typed.
    format_->addItems({QString(), QStringLiteral("0.00"), QStringLiteral("#,##0.00"),
                       QStringLiteral("0.###"), QStringLiteral("0"), QStringLiteral("yyyy-MM-dd"),
                       QStringLiteral("yyyy年M月d日")});
    objectForm_->addRow(QStringLiteral("格式:"), format_);

    const char* sides[] = {"左", "上", "右", "下"};
    const char* sideNames[] = {"FrameLeftCheck", "FrameTopCheck", "FrameRightCheck",
                               "FrameBottomCheck"};
    QList<QWidget*> frameRow;
    // Frame boxes run in left, top, right, bottom order, matched to FrameLeft through FrameBottom
    // in Reload and ApplyObject.
    for (int i = 0; i < 4; ++i) {
        frame_[i] = new QCheckBox(QString::fromUtf8(sides[i]), panel);
        frame_[i]->setObjectName(QString::fromLatin1(sideNames[i]));
        frameRow << frame_[i];
        connect(frame_[i], &QCheckBox::toggled, this, &TDesignProperties::ApplyObject);
    }
    objectForm_->addRow(QStringLiteral("边框:"), Row(panel, frameRow));
    lineWidth_ = MmSpin(panel, 10);
    lineWidth_->setObjectName(QStringLiteral("LineWidthEdit"));
    // The line width takes two decimals and steps by 0.1 mm, up to 10 mm.
    lineWidth_->setDecimals(2);
    lineWidth_->setSingleStep(0.1);
    objectForm_->addRow(QStringLiteral("线宽:"), lineWidth_);
    color_ = new QPushButton(panel);
    color_->setObjectName(QStringLiteral("ColorButton"));
    fill_ = new QPushButton(panel);
    fill_->setObjectName(QStringLiteral("FillButton"));
    noFill_ = new QPushButton(QStringLiteral("清除"), panel);
    noFill_->setObjectName(QStringLiteral("NoFillButton"));
    objectForm_->addRow(QStringLiteral("颜色:"), Row(panel, {color_}));
    objectForm_->addRow(QStringLiteral("底色:"), Row(panel, {fill_, noFill_}));

    barcodeType_ = new QComboBox(panel);
    barcodeType_->setObjectName(QStringLiteral("BarcodeTypeCombo"));
    barcodeType_->addItems({QStringLiteral("Code 128"), QStringLiteral("QR 码"),
                            QStringLiteral("EAN-13"), QStringLiteral("Code 39")});
    showText_ = new QCheckBox(QStringLiteral("显示文字"), panel);
    showText_->setObjectName(QStringLiteral("ShowTextCheck"));
    objectForm_->addRow(QStringLiteral("条码:"), Row(panel, {barcodeType_, showText_}));

    picture_ = new QPushButton(QStringLiteral("载入图片..."), panel);
    picture_->setObjectName(QStringLiteral("PictureButton"));
    keepAspect_ = new QCheckBox(QStringLiteral("保持比例"), panel);
    keepAspect_->setObjectName(QStringLiteral("KeepAspectCheck"));
    objectForm_->addRow(QStringLiteral("图片:"), Row(panel, {picture_, keepAspect_}));

    connect(objectName_, &QLineEdit::editingFinished, this, &TDesignProperties::ApplyObject);
    connect(fontFamily_, &QComboBox::activated, this, &TDesignProperties::ApplyObject);
    connect(fontSize_, &QDoubleSpinBox::valueChanged, this, &TDesignProperties::ApplyObject);
    for (QCheckBox* c : {bold_, italic_, underline_, wordWrap_, showText_, keepAspect_})
        connect(c, &QCheckBox::toggled, this, &TDesignProperties::ApplyObject);
    for (QComboBox* c : {hAlign_, vAlign_, barcodeType_})
        connect(c, &QComboBox::activated, this, &TDesignProperties::ApplyObject);
    connect(format_, &QComboBox::activated, this, &TDesignProperties::ApplyObject);
    connect(format_->lineEdit(), &QLineEdit::editingFinished, this,
            &TDesignProperties::ApplyObject);
    connect(lineWidth_, &QDoubleSpinBox::valueChanged, this, &TDesignProperties::ApplyObject);
    connect(color_, &QPushButton::clicked, this, [this] { ChooseColor(false); });
    connect(fill_, &QPushButton::clicked, this, [this] { ChooseColor(true); });
    // Clearing the fill empties fillValue_. ShowColor then shows no colour, and ApplyObject stores
    // the empty fill.
    connect(noFill_, &QPushButton::clicked, this, [this] {
        fillValue_.clear();
        ApplyObject();
    });
    connect(picture_, &QPushButton::clicked, this, &TDesignProperties::LoadPicture);
    return panel;
}

// Shows the colour's name on the button, with that colour as background and white or black text
// chosen by lightness. For #000080 the lightness is (128+0)/2 = 64, below 128, so the text is
// white. An empty colour shows a placeholder and resets the style.
void TDesignProperties::ShowColor(QPushButton* button, const QString& color) {
    button->setText(color.isEmpty() ? QStringLiteral("无") : color);
    button->setStyleSheet(color.isEmpty() ? QString()
                                          : QStringLiteral("background:%1;color:%2")
                                                .arg(color, QColor(color).lightness() < 128
                                                                ? QStringLiteral("white")
                                                                : QStringLiteral("black")));
}

void TDesignProperties::Reload() {
    // loading_ stays set while the widgets are filled, so their valueChanged, toggled and
    // editingFinished signals return early in the Apply methods instead of writing half-loaded
    // values back.
    loading_ = true;
    const TDesignSelection& sel = editor_->Selection();
    const TPrintTemplate& t = editor_->Template();
    // An object selection wins over its band, and a band over the page; when nothing matches, the
    // hint page shows.
    if (const TPrintObject* o = editor_->SelectedObject()) {
        stack_->setCurrentIndex(3);
        caption_->setText(ObjectKindCaption(o->Kind) + QStringLiteral(" ") + o->Name);
        objectName_->setText(o->Name);
        const double values[] = {o->Rect.x(), o->Rect.y(), o->Rect.width(), o->Rect.height()};
        for (int i = 0; i < 4; ++i)
            geometry_[i]->setValue(values[i]);
        text_->setPlainText(o->Text);
        // A family the font database did not list is appended, so the object's family is still
        // shown and kept when ApplyObject runs.
        int family = fontFamily_->findData(o->Font.Family);
        if (family < 0) {
            fontFamily_->addItem(o->Font.Family, o->Font.Family);
            family = fontFamily_->count() - 1;
        }
        fontFamily_->setCurrentIndex(family);
        fontSize_->setValue(o->Font.PointSize);
        bold_->setChecked(o->Font.Bold);
        italic_->setChecked(o->Font.Italic);
        underline_->setChecked(o->Font.Underline);
        hAlign_->setCurrentIndex(int(o->HAlign));
        vAlign_->setCurrentIndex(int(o->VAlign));
        wordWrap_->setChecked(o->WordWrap);
        format_->setCurrentText(o->Format);
        const int sides[] = {FrameLeft, FrameTop, FrameRight, FrameBottom};
        for (int i = 0; i < 4; ++i)
            frame_[i]->setChecked(o->Frame & sides[i]);
        lineWidth_->setValue(o->LineWidth);
        // The buttons hold no value of their own, so the colours live in these members, which
        // ChooseColor and ApplyObject read.
        colorValue_ = o->Color;
        fillValue_ = o->Fill;
        ShowColor(color_, colorValue_);
        ShowColor(fill_, fillValue_);
        barcodeType_->setCurrentIndex(int(o->Barcode));
        showText_->setChecked(o->ShowText);
        keepAspect_->setChecked(o->KeepAspect);

        // Rows the kind does not use are hidden but still loaded, so ApplyObject writes their
        // values back unchanged.
        const bool isText = o->Kind == TObjectKind::Text;
        const bool framed = isText || o->Kind == TObjectKind::Rect;
        const bool drawn = framed || o->Kind == TObjectKind::Line;
        objectForm_->setRowVisible(text_, isText || o->Kind == TObjectKind::Barcode);
        objectForm_->setRowVisible(fontFamily_, isText);
        // Rows built with Row are hidden through their container, which is the parent of the
        // widget passed here.
        objectForm_->setRowVisible(fontSize_->parentWidget(), isText);
        objectForm_->setRowVisible(hAlign_->parentWidget(), isText);
        objectForm_->setRowVisible(format_, isText);
        objectForm_->setRowVisible(frame_[0]->parentWidget(), framed);
        objectForm_->setRowVisible(lineWidth_, drawn);
        objectForm_->setRowVisible(color_->parentWidget(), drawn);
        objectForm_->setRowVisible(fill_->parentWidget(), framed);
        objectForm_->setRowVisible(barcodeType_->parentWidget(), o->Kind == TObjectKind::Barcode);
        objectForm_->setRowVisible(picture_->parentWidget(), o->Kind == TObjectKind::Picture);
    } else if (const TPrintBand* b = editor_->SelectedBand()) {
        stack_->setCurrentIndex(2);
        caption_->setText(BandKindCaption(b->Kind) + QStringLiteral(" ") + b->Name);
        bandName_->setText(b->Name);
        bandHeight_->setValue(b->Height);
        dataSet_->setCurrentText(b->DataSet);
        groupExpression_->setText(b->GroupExpression);
        startNewPage_->setChecked(b->StartNewPage);
        autoColumns_->setChecked(b->AutoColumns);
        masterKey_->setText(b->MasterKey);
        detailKey_->setText(b->DetailKey);
        // The data set row shows only for data bands, matching ApplyBand, which writes DataSet
        // only for them.
        const bool data = b->Kind == TBandKind::MasterData || b->Kind == TBandKind::DetailData;
        bandForm_->setRowVisible(dataSet_, data);
        bandForm_->setRowVisible(groupExpression_, b->Kind == TBandKind::GroupHeader);
        bandForm_->setRowVisible(startNewPage_, b->Kind == TBandKind::GroupHeader);
        bandForm_->setRowVisible(autoColumns_, b->Kind == TBandKind::ColumnHeader ||
                                                   b->Kind == TBandKind::MasterData ||
                                                   b->Kind == TBandKind::ReportSummary);
        bandForm_->setRowVisible(masterKey_, b->Kind == TBandKind::DetailData);
        bandForm_->setRowVisible(detailKey_, b->Kind == TBandKind::DetailData);
    } else if (sel.What == TDesignSelection::PageSelected) {
        stack_->setCurrentIndex(1);
        caption_->setText(QStringLiteral("页面"));
        const TPrintPage& page = t.Page;
        // The paper match ignores orientation. A 297 × 210 page gives short side 210 and long side
        // 297 and matches A4, while the orientation combo shows the direction.
        const double shortSide = std::min(page.Width, page.Height);
        const double longSide = std::max(page.Width, page.Height);
        // Starts at the custom index; a later matching paper overrides an earlier one.
        int paper = int(Papers().size());  // custom
        for (int i = 0; i < int(Papers().size()); ++i)
            if (Near(Papers()[size_t(i)].Width, shortSide) &&
                Near(Papers()[size_t(i)].Height, longSide))
                paper = i;
        // A paper wider than high in portrait (a third of a form) is its own orientation.
        if (paper < int(Papers().size()) &&
            Papers()[size_t(paper)].Width > Papers()[size_t(paper)].Height)
            paper = int(Papers().size());
        paper_->setCurrentIndex(paper);
        orientation_->setCurrentIndex(page.Landscape() ? 1 : 0);
        pageWidth_->setValue(page.Width);
        pageHeight_->setValue(page.Height);
        const double margins[] = {page.LeftMargin, page.TopMargin, page.RightMargin,
                                  page.BottomMargin};
        for (int i = 0; i < 4; ++i)
            margins_[i]->setValue(margins[i]);
    } else {
        stack_->setCurrentIndex(0);
        caption_->setText(QStringLiteral("属性"));
    }
    loading_ = false;
}

// Every Apply method ends here, with changed being what the editor's Replace call returned.
void TDesignProperties::Apply(bool changed) {
    if (changed)
        emit Changed();
    else
        Reload();  // a refused value shows the model's value again
}

void TDesignProperties::ApplyPage() {
    if (loading_)
        return;
    // Starts from the model's page so any fields outside this panel keep their values. All six
    // values are then read from the widgets, not only the one that changed.
    TPrintPage page = editor_->Template().Page;
    page.Width = pageWidth_->value();
    page.Height = pageHeight_->value();
    page.LeftMargin = margins_[0]->value();
    page.TopMargin = margins_[1]->value();
    page.RightMargin = margins_[2]->value();
    page.BottomMargin = margins_[3]->value();
    Apply(editor_->ReplacePage(page));
}

void TDesignProperties::ApplyPaper() {
    // The custom item leaves the page as it is; width and height are then edited directly.
    if (loading_ || paper_->currentIndex() >= int(Papers().size()))
        return;
    const TPaper& paper = Papers()[size_t(paper_->currentIndex())];
    TPrintPage page = editor_->Template().Page;
    const bool landscape = orientation_->currentIndex() == 1;
    // Landscape puts the longer side across, so A4 gives 297 × 210. Portrait uses the listed width
    // and height, so 241 × 93 stays wider than high. Margins are kept.
    page.Width = landscape ? std::max(paper.Width, paper.Height) : paper.Width;
    page.Height = landscape ? std::min(paper.Width, paper.Height) : paper.Height;
    Apply(editor_->ReplacePage(page));
}

void TDesignProperties::ApplyOrientation() {
    if (loading_)
        return;
    TPrintPage page = editor_->Template().Page;
    const bool landscape = orientation_->currentIndex() == 1;
    // Only a real change of orientation swaps the sides; choosing the current one replaces the
    // page with the same values.
    if (landscape != page.Landscape())
        std::swap(page.Width, page.Height);
    Apply(editor_->ReplacePage(page));
}

void TDesignProperties::ApplyBand() {
    const TPrintBand* b = editor_->SelectedBand();
    // Applies only while a band and no object is selected, the state in which Reload shows the
    // band panel.
    if (loading_ || !b || editor_->SelectedObject())
        return;
    TPrintBand band = *b;
    // A blank name keeps the old one, so a band never loses its name.
    band.Name = bandName_->text().trimmed().isEmpty() ? b->Name : bandName_->text().trimmed();
    band.Height = bandHeight_->value();
    // DataSet changes only for data bands; other kinds keep theirs even though the combo still
    // holds text.
    if (band.Kind == TBandKind::MasterData || band.Kind == TBandKind::DetailData)
        band.DataSet = dataSet_->currentText().trimmed();
    // The group expression is stored as typed, while the names of the keys are trimmed.
    band.GroupExpression = groupExpression_->text();
    band.StartNewPage = startNewPage_->isChecked();
    band.AutoColumns = autoColumns_->isChecked();
    band.MasterKey = masterKey_->text().trimmed();
    band.DetailKey = detailKey_->text().trimmed();
    Apply(editor_->ReplaceBand(editor_->Selection().Band, band));
}

void TDesignProperties::ApplyObject() {
    const TPrintObject* current = editor_->SelectedObject();
    if (loading_ || !current)
        return;
    // Every property is rebuilt from the widgets, so this relies on Reload having filled them for
    // this same object.
    TPrintObject o = *current;
    if (!objectName_->text().trimmed().isEmpty())
        o.Name = objectName_->text().trimmed();
    o.Rect = QRectF(geometry_[0]->value(), geometry_[1]->value(), geometry_[2]->value(),
                    geometry_[3]->value());
    o.Text = text_->toPlainText();
    o.Font.Family = fontFamily_->currentData().toString();
    o.Font.PointSize = fontSize_->value();
    o.Font.Bold = bold_->isChecked();
    o.Font.Italic = italic_->isChecked();
    o.Font.Underline = underline_->isChecked();
    o.HAlign = THAlign(hAlign_->currentIndex());
    o.VAlign = TVAlign(vAlign_->currentIndex());
    o.WordWrap = wordWrap_->isChecked();
    o.Format = format_->currentText().trimmed();
    const int sides[] = {FrameLeft, FrameTop, FrameRight, FrameBottom};
    // Frame starts empty and gains one bit per checked side; left and bottom checked give
    // FrameLeft | FrameBottom.
    o.Frame = FrameNone;
    for (int i = 0; i < 4; ++i)
        if (frame_[i]->isChecked())
            o.Frame |= sides[i];
    o.LineWidth = lineWidth_->value();
    o.Color = colorValue_;
    o.Fill = fillValue_;
    o.Barcode = TBarcodeType(barcodeType_->currentIndex());
    o.ShowText = showText_->isChecked();
    o.KeepAspect = keepAspect_->isChecked();
    const TDesignSelection sel = editor_->Selection();
    Apply(editor_->ReplaceObject(sel.Band, sel.Object, o));
}

void TDesignProperties::ChooseColor(bool fill) {
    // The dialog opens on white when no colour is set. A cancelled dialog returns an invalid
    // colour, and nothing changes.
    const QString& current = fill ? fillValue_ : colorValue_;
    const QColor chosen =
        QColorDialog::getColor(current.isEmpty() ? QColor(Qt::white) : QColor(current), this,
                               fill ? QStringLiteral("底色") : QStringLiteral("颜色"));
    if (!chosen.isValid())
        return;
    (fill ? fillValue_ : colorValue_) = chosen.name();
    ApplyObject();
}

void TDesignProperties::LoadPicture() {
    if (!editor_->SelectedObject())
        return;
    const QString path =
        QFileDialog::getOpenFileName(this, QStringLiteral("载入图片"), QString(),
                                     QStringLiteral("图片(*.png *.jpg *.jpeg *.bmp);;所有文件(*)"));
    // An empty path means the dialog was cancelled.
    if (!path.isEmpty())
        LoadPictureFile(path);
}

// Returns whether the editor accepted the object with the new image; an unreadable or unrecognised
// file returns false after a message.
bool TDesignProperties::LoadPictureFile(const QString& path) {
    const TPrintObject* current = editor_->SelectedObject();
    if (!current)
        return false;
    QFile file(path);
    QByteArray bytes;
    // A file that can't be opened leaves bytes empty, which fails the image check below and shows
    // the same message.
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    if (QImage::fromData(bytes).isNull()) {
        ShowInfo(QStringLiteral("文件 %1 不是可以识别的图片.").arg(path));
        return false;
    }
    // The template holds PNG or JPEG; other formats are stored as PNG.
    if (!bytes.startsWith("\x89PNG") && !bytes.startsWith("\xff\xd8")) {
        // The bytes are decoded again and written as PNG into an in-memory buffer, which replaces
        // them.
        QBuffer png;
        png.open(QIODevice::WriteOnly);
        QImage::fromData(bytes).save(&png, "PNG");
        bytes = png.data();
    }
    // Only Image changes; the object's rectangle and other properties stay as they were.
    TPrintObject o = *current;
    o.Image = bytes;
    const TDesignSelection sel = editor_->Selection();
    const bool changed = editor_->ReplaceObject(sel.Band, sel.Object, o);
    Apply(changed);
    return changed;
}
