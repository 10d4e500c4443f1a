/* The search preview page. The program calls load(question, size, colour, font)
   with the found question and its SonList; null shows nothing. */

// The question last handed over, for whoever inspects the page.
var shownQuestion = null;

function load(question, size, colour, font) {
  shownQuestion = question;
  PageKit.setFontSize(size);
  PageKit.setBackground(colour);
  PageKit.setFontFamily(font);
  PageKit.showQuestion(document.getElementById("question"), question, function (html) { return html; }, true);
}
