/**
* From : Zelm-Curvano
* created on 16/12/2026
*
* Données provenant de (formes) : /data/bellows_lines/cam.txt
* Données provenant de (liaisons) : /data/pct_files/cam.pct
* Données provenant de bordures de largeur : 2
*
*  1 y=0* x + 0	 : main
*  2 y=0.0175* x + 10.5	 : main
*  3 y=0* x + 20	 : secondary
*  4 y=0.2131474* x + 29.97869	 : main
*
* longueur lignes principales et leurs bordures
*
*  1 length = 100	 ; main
*  1 length = 100	 ; border 1
*  1 length = 100	 ; border 2
*  2 length = 100.015311327816	 ; main
*  2 length = 100.015311327816	 ; border 1
*  2 length = 100.015311327816	 ; border 2
*  2 length = 100.015311327816	 ; median
*  4 length = 51.3276728480846	 ; main
*  4 length = 51.3276728480846	 ; border 1
*  4 length = 51.3276728480846	 ; border 2
*  4 length = 51.3276728480846	 ; median
*
* longueur lignes secondaires
*
*  3 length = 100	 ; secondary
*
*/
var doc;       // current document
var view;      // current document view
var redpen;
var bluepen;
var greenpen;
redpen=new Pen(255,0,0);
bluepen=new Pen(0,0,255);
greypen1=new Pen(100,100,100);
greypen2=new Pen(200,200,200);
blackpen1=new Pen(0,0,0);
greenpen1=new Pen(0,255,0);
greenpen2=new Pen(0,125,0);


var sidepen;
var toppen;
sidepen =new Pen(255,255,0);
toppen=new Pen(255,0,255);
function main(){
doc = new Document;
view = new View;
var layers=['edges', 'liens', 'sommet', 'creux'];
output_l1();
output_l0();
diagonals();
output_l2();
output_l3();
output_l4();

fsignature()
}
function fsignature() {
doc.addLayer('signature',bluepen);
doc.setActiveLayer('signature');
var text;
text = new Text(doc,"from Zelm-Curvano 6 : 16/12/2026 ; cam-1",'standard',0.0,-5.0,3.0,0.0,1.0,'Top','Left');
doc.addEntity(text);}


function output_l1() {
doc.addLayer('edges',bluepen);
doc.setActiveLayer('edges');


var pta1, ptb1;
pta1= new Vector(0,0);
ptb1=new Vector(100,0);
var lin1;
lin1= new Line(doc,pta1,ptb1);
doc.addEntity(lin1);
var pta2, ptb2;
pta2= new Vector(0,10.5);
ptb2=new Vector(100,12.25);
var lin2;
lin2= new Line(doc,pta2,ptb2);
doc.addEntity(lin2);
var pta3, ptb3;
pta3= new Vector(0,20);
ptb3=new Vector(100,20);
var lin3;
lin3= new Line(doc,pta3,ptb3);
doc.addEntity(lin3);
var pta4, ptb4;
pta4= new Vector(0.1,30);
ptb4=new Vector(50.3,40.7);
var lin4;
lin4= new Line(doc,pta4,ptb4);
doc.addEntity(lin4);
}

function output_l0() {
doc.addLayer('borders',blackpen1);
doc.setActiveLayer('borders');
var pta5, ptb5;
pta5= new Vector(0,9.5);
ptb5=new Vector(100,11.25);
var lin5;
lin5= new Line(doc,pta5,ptb5);
doc.addEntity(lin5);
var pta6, ptb6;
pta6= new Vector(0,12);
ptb6=new Vector(100,13.75);
var lin6;
lin6= new Line(doc,pta6,ptb6);
doc.addEntity(lin6);
var pta9, ptb9;
pta9= new Vector(0,5.5);
ptb9=new Vector(100,7.25);
var lin9;
lin9= new Line(doc,pta9,ptb9);
doc.addEntity(lin9);
var pta5, ptb5;
pta5= new Vector(0.1,29);
ptb5=new Vector(50.3,39.7);
var lin5;
lin5= new Line(doc,pta5,ptb5);
doc.addEntity(lin5);
var pta6, ptb6;
pta6= new Vector(0.1,31.5);
ptb6=new Vector(50.3,42.2);
var lin6;
lin6= new Line(doc,pta6,ptb6);
doc.addEntity(lin6);
var pta9, ptb9;
pta9= new Vector(0.1,25);
ptb9=new Vector(50.3,35.7);
var lin9;
lin9= new Line(doc,pta9,ptb9);
doc.addEntity(lin9);
}

function output_l2() {
doc.addLayer('liens',greenpen1);
doc.setActiveLayer('liens');
var pta9, ptb9;
pta9= new Vector(50,11.375);
ptb9=new Vector(25.2,35.35);
var lin9;
lin9= new Line(doc,pta9,ptb9);
doc.addEntity(lin9);
}

function output_l3() {
doc.addLayer('sommet',greenpen2);
doc.setActiveLayer('sommet');
var pta5, ptb5;
pta5= new Vector(75,1.5);
ptb5=new Vector(75,10.8125);
var lin5;
lin5= new Line(doc,pta5,ptb5);
doc.addEntity(lin5);
var pta6, ptb6;
pta6= new Vector(71.9999998807907,1.5);
ptb6=new Vector(77.9999971389771,10.8649999499321);
var lin6;
lin6= new Line(doc,pta6,ptb6);
doc.addEntity(lin6);
}

function output_l4() {
doc.addLayer('creux',greenpen2);
doc.setActiveLayer('creux');
var pta7, ptb7;
pta7= new Vector(30.0000011920929,0);
ptb7=new Vector(80.0000011920929,11.9000000208616);
var lin7;
lin7= new Line(doc,pta7,ptb7);
doc.addEntity(lin7);
var pta8, ptb8;
pta8= new Vector(31.4999997615814,0);
ptb8=new Vector(81.4999997615814,11.9262499958277);
var lin8;
lin8= new Line(doc,pta8,ptb8);
doc.addEntity(lin8);
}

function diagonals() {
doc.addLayer('diagonals',greypen1);
doc.setActiveLayer('diagonals');
var ptia6, ptib6;
ptia6= new Vector(75,1.5);
ptib6=new Vector(72,1.5);
var ilin6;
ilin6= new Line(doc,ptia6,ptib6);
doc.addEntity(ilin6);
var ptia7, ptib7;
ptia7= new Vector(72,1.5);
ptib7=new Vector(30.0000019073486,0);
var ilin7;
ilin7= new Line(doc,ptia7,ptib7);
doc.addEntity(ilin7);
var ptja6, ptjb6;
ptja6= new Vector(75,10.8125);
ptjb6=new Vector(78,10.8649997711182);
var jlin6;
jlin6= new Line(doc,ptja6,ptjb6);
doc.addEntity(jlin6);
var ptja7, ptjb7;
ptja7= new Vector(78,10.8649997711182);
ptjb7=new Vector(80,11.8999996185303);
var jlin7;
jlin7= new Line(doc,ptja7,ptjb7);
doc.addEntity(jlin7);
}
