#pragma once

#include "hosting/remote_game.h"

class CCogwellFramework;

// Answers a plugin game's call to its framework object, made in the game runner (the member's
// name and its arguments, as gamerunner/proxy_framework.cpp sends them), from the host's own
// framework object. What the member throws becomes the refusal's text. Pictures travel as
// images: SkinButton answers the up and down pictures for a button of the given width,
// SkinPicbox the picture, DrawBackground the area behind the game.
GameCallAnswer AnswerFrameworkCall(CCogwellFramework& framework, const QString& member,
                                   const QVariantList& args);
