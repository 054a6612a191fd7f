#pragma once

class QWidget;

// Makes the caption controls (TransLabel, cTransPictureBox) known to assistive technology as
// static text reading their caption (a picture box without one is a graphic). Safe to call again.
void InstallAccessibleCaptions();

// Tells assistive technology that a caption control's text changed.
void ReportCaptionChanged(QWidget* control);
