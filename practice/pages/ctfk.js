/* The feedback page. The program calls load(question, size, font, colour) once
   the page has loaded; question is the reported question with its SonList. */

// The question last handed over, for whoever inspects the page.
var shownQuestion = null;

function load(question, size, font, colour) {
  shownQuestion = question;
  PageKit.setFontSize(size);
  PageKit.setFontFamily(font);
  PageKit.setBackground(colour);
  PageKit.showQuestion(document.getElementById("question"), question, PageKit.decodeText);
}
