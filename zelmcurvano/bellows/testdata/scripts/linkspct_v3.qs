/**
* From : Zelm-Curvano
* created on 16/12/2026
*
* Données provenant de (formes) : /data/bellows_lines/cam.txt
* Données provenant de (liaisons) : /data/pct_files/cam.pct
* Données provenant de bordures de largeur : 0
*
*  1 y=0* x + 0	 : main
*  2 y=0.0175* x + 10.5	 : main
*  3 y=0* x + 20	 : secondary
*  4 y=0.2131474* x + 29.97869	 : main
*
* longueur lignes principales et leurs bordures
*
*  1 length = 100	 ; main
*  2 length = 100.015311327816	 ; main
*  4 length = 51.3276728480846	 ; main
*
* longueur lignes secondaires
*
*  3 length = 100	 ; secondary
*
*/

addLayer('signature','black','CONTINUOUS',RLineweight.Weight025);
setCurrentLayer('signature');
addSimpleText("from Zelm-Curvano 6 : 16/12/2026 ; cam-1",0.0,-5.0,3.0,0.0,'standard',RS.VAlignTop,RS.HAlignLeft,false,false);



addLayer('edges','blue','CONTINUOUS',RLineweight.Weight025);
setCurrentLayer('edges');

addLine(0,0,100,0);
addLine(0,10.5,100,12.25);
addLine(0,20,100,20);
addLine(0.1,30,50.3,40.7);

addLayer('nomatch','green','CONTINUOUS',RLineweight.Weight025);
setCurrentLayer('nomatch');
addLine(20.0000002980232,0,80.0000011920929,11.9000000208616);
addLine(60.0000023841858,0,80.0000011920929,11.9000000208616);
addLine(60.0000023841858,11.5500000417233,30.2200011968613,36.4200002551079);
