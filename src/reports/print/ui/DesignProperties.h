#pragma once

#include <QWidget>
#include <vector>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class TTemplateEditor;

// The property panel of the template designer: the position, size, text, font, alignment,
// frame, format and barcode type of the selected object, the height and data of the selected
// band, or the paper, orientation and margins of the page. Every finished edit is one change
// of the editor (and one undo step).
class TDesignProperties : public QWidget {
    Q_OBJECT
public:
    explicit TDesignProperties(TTemplateEditor* editor, QWidget* parent = nullptr);

    // Shows the values of the selection.
    void Reload();
    // Puts the picture of an image file into the selected picture object (stored as PNG
    // unless it is PNG or JPEG already); a file that is no image is refused with a message.
    bool LoadPictureFile(const QString& path);
    // "载入图片...": asks for the file, then LoadPictureFile.
    void LoadPicture();

    // The paper sizes offered (mm, portrait), by caption.
    struct TPaper {
        const char* Caption;
        double Width;
        double Height;
    };
    static const std::vector<TPaper>& Papers();

signals:
    void Changed();

private:
    QWidget* BuildPagePanel();
    QWidget* BuildBandPanel();
    QWidget* BuildObjectPanel();
    void ApplyPage();
    void ApplyPaper();
    void ApplyOrientation();
    void ApplyBand();
    void ApplyObject();
    void ChooseColor(bool fill);
    void ShowColor(QPushButton* button, const QString& color);
    void Apply(bool changed);

    TTemplateEditor* editor_;
    bool loading_ = false;
    QStackedWidget* stack_;
    QLabel* caption_;

    // Page.
    QComboBox* paper_;
    QComboBox* orientation_;
    QDoubleSpinBox* pageWidth_;
    QDoubleSpinBox* pageHeight_;
    QDoubleSpinBox* margins_[4];  // left, top, right, bottom

    // Band.
    QFormLayout* bandForm_;
    QLineEdit* bandName_;
    QDoubleSpinBox* bandHeight_;
    QComboBox* dataSet_;
    QLineEdit* groupExpression_;
    QCheckBox* startNewPage_;
    QCheckBox* autoColumns_;
    QLineEdit* masterKey_;
    QLineEdit* detailKey_;

    // Object.
    QFormLayout* objectForm_;
    QLineEdit* objectName_;
    QDoubleSpinBox* geometry_[4];  // x, y, width, height
    QPlainTextEdit* text_;
    QComboBox* fontFamily_;
    QDoubleSpinBox* fontSize_;
    QCheckBox* bold_;
    QCheckBox* italic_;
    QCheckBox* underline_;
    QComboBox* hAlign_;
    QComboBox* vAlign_;
    QCheckBox* wordWrap_;
    QComboBox* format_;
    QCheckBox* frame_[4];  // left, top, right, bottom
    QDoubleSpinBox* lineWidth_;
    QPushButton* color_;
    QPushButton* fill_;
    QPushButton* noFill_;
    QComboBox* barcodeType_;
    QCheckBox* showText_;
    QPushButton* picture_;
    QCheckBox* keepAspect_;
    QString colorValue_;
    QString fillValue_;
};
